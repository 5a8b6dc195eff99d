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
const char* const rsTempAxisMustBeUsed = QT_TRANSLATE_NOOP("Molvex", "Temp. axis must be used.");
const char* const rsCannotSetAllFactorsZero =
    QT_TRANSLATE_NOOP("Molvex", "Cannot set all factors to 0.");
const char* const rsCompetingPhase = QT_TRANSLATE_NOOP(
    "Molvex",
    "There is a competing phase with the same energy as that of an equilibrium point.\r\n"
    "Equilibrium point: %1\r\n"
    "Competing phase: %2\r\n"
    "Molvex will try to avoid this error by adding a very small random value to the energy of "
    "each phase.");
const char* const rsEqLineCheck = QT_TRANSLATE_NOOP(
    "Molvex",
    "Error: EqLineList[%1].EqPntList.Count=%2\r\n"
    "Phases: %3\r\n"
    "%4"
    "This implies the existence of many phases of equal energy at a single equilibrium point. "
    "Molvex will try to avoid this error by adding a very small random value to the energy of "
    "each phase.");

}  // namespace molvex
