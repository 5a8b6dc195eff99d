// The core's texts are UTF-8; Qt's are QString.
#pragma once

#include <QString>
#include <string>

namespace molvex {

inline QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace molvex
