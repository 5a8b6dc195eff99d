// The sign of a number as −1, 0 or 1.
#pragma once

namespace molvex {

template <typename Number>
constexpr int Sign(Number v) {
    return (v > 0) - (v < 0);
}

}  // namespace molvex
