#include "core/messages.h"

// The catalogue tools collect texts wrapped in this marker; the core only
// needs the text itself.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace molvex {

std::string UserMessage::Fill(const std::string& text) const {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
                                 text[i + 1] <= '9';
        const std::size_t arg = placeholder ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        if (placeholder && arg < Args.size()) {
            result += Args[arg];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

const char* const rsNoPhaseData = QT_TRANSLATE_NOOP("Molvex", "No phase data found.");
const char* const rsNewerVersionRequired =
    QT_TRANSLATE_NOOP("Molvex", "Newer version of Molvex is required for reading this file.");
const char* const rsDimensionNotSet =
    QT_TRANSLATE_NOOP("Molvex", "Dimension is not appropriately set.");
const char* const rsTemperatureNotSet =
    QT_TRANSLATE_NOOP("Molvex", "Temperature is not appropriately set.");
const char* const rsTVariabilityNotSet = QT_TRANSLATE_NOOP(
    "Molvex", "Temperature variability (Tvariability) is not appropriately set.");
const char* const rsTZeroWithTVariable =
    QT_TRANSLATE_NOOP("Molvex", "Temperature must not be 0 K with this Tvariable mode.");
const char* const rsIdenticalLimits =
    QT_TRANSLATE_NOOP("Molvex", "Upper limit and lower limit are identical.");
const char* const rsLogAAxesAtTZero =
    QT_TRANSLATE_NOOP("Molvex", "loga or pL axes cannot be used when T = 0 K.");
const char* const rsInvalidFloat = QT_TRANSLATE_NOOP("Molvex", "\"%1\" is an invalid float");
const char* const rsInvalidInteger = QT_TRANSLATE_NOOP("Molvex", "\"%1\" is an invalid integer");
const char* const rsSameAxisTwice =
    QT_TRANSLATE_NOOP("Molvex", "The same axis is selected more than once.");

}  // namespace molvex
