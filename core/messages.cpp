/*
 * Fills the %1…%9 placeholders of message texts, joins a message with its detail lines, quotes
 * text the user gave in a short printable form, and defines the English texts under their msg
 * names. QT_TRANSLATE_NOOP yields the plain literal here, so each msg constant is just a pointer
 * to its English text while the catalogue tools can still collect it. A UserMessage keeps one of
 * these pointers with its arguments, and Fill is applied to the English text or to its
 * translation, so the values go in only after translation.
 */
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
        const bool placeholder =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t arg = placeholder ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        // An argument is appended to the result and not scanned again, so a "%1" inside a value
        // the user gave stays literal.
        if (placeholder && arg < Args.size()) {
            result += Args[arg];
            // Steps over the digit so that it is not copied after the argument.
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Each detail contributes only its own English(): the details of a detail are not appended, so
// this text shows one level of nesting.
std::string UserMessage::EnglishWithDetails() const {
    std::string text = English();
    for (const UserMessage& detail : Details) text += "\n" + detail.English();
    return text;
}

// Texts of at most kQuotedLength bytes keep their length and only have their control bytes
// replaced; longer ones are cut and marked.
std::string ShortenForMessage(std::string_view text) {
    std::size_t length = text.size();
    const bool shortened = length > kQuotedLength;
    if (shortened) {
        // A cut at byte 40 could fall inside a multi-byte character, so the cut moves back while
        // the byte at it is a continuation byte. If a three-byte character starts at byte 38,
        // bytes 40 and 39 are continuations, the cut stops at 38, and bytes 0 to 37 are kept.
        // text[length] is in range here because the text is longer than kQuotedLength.
        length = kQuotedLength;
        // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    std::string result(text.substr(0, length));
    // Bytes below 0x20 and DEL become '?'; bytes from 0x80 up are left alone, so multi-byte
    // characters pass through whole.
    for (char& ch : result) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) ch = '?';
    }
    // The ellipsis is three bytes in UTF-8, so a shortened result can be up to kQuotedLength + 3
    // bytes long.
    if (shortened) result += "\u2026";
    return result;
}

namespace msg {

// Each literal is also the key of its translation, so a change of wording makes the catalogue miss
// it until the catalogue is updated.
const char* const kNoPhaseData = QT_TRANSLATE_NOOP("Molvex", "No phase data found.");
const char* const kNewerVersionRequired =
    QT_TRANSLATE_NOOP("Molvex", "Newer version of Molvex is required for reading this file.");
const char* const kDimensionNotSet =
    QT_TRANSLATE_NOOP("Molvex", "Dimension is not appropriately set.");
const char* const kTemperatureNotSet =
    QT_TRANSLATE_NOOP("Molvex", "Temperature is not appropriately set.");
const char* const kTVariabilityNotSet =
    QT_TRANSLATE_NOOP("Molvex", "Temperature variability (Tvariability) is not appropriately set.");
const char* const kTZeroWithTVariable =
    QT_TRANSLATE_NOOP("Molvex", "Temperature must not be 0 K with this Tvariable mode.");
const char* const kIdenticalLimits =
    QT_TRANSLATE_NOOP("Molvex", "Upper limit and lower limit are identical.");
const char* const kLogAAxesAtTZero =
    QT_TRANSLATE_NOOP("Molvex", "loga or pL axes cannot be used when T = 0 K.");
// The quotes belong to the text; the caller passes the field's text, best shortened with
// ShortenForMessage first.
const char* const kInvalidFloat = QT_TRANSLATE_NOOP("Molvex", "\"%1\" is an invalid float");
const char* const kInvalidInteger = QT_TRANSLATE_NOOP("Molvex", "\"%1\" is an invalid integer");
const char* const kAtLine = QT_TRANSLATE_NOOP("Molvex", "Line %1");
const char* const kAtLineField = QT_TRANSLATE_NOOP("Molvex", "Line %1, field %2");
const char* const kAtLineFieldText = QT_TRANSLATE_NOOP("Molvex", "Line %1, field %2: \"%3\"");
const char* const kNoRowWithKey = QT_TRANSLATE_NOOP("Molvex", "The table has no %1 row.");
const char* const kRowTooShort =
    QT_TRANSLATE_NOOP("Molvex", "The row has %1 fields; it needs at least %2.");
const char* const kTVariabilityColumnMissing =
    QT_TRANSLATE_NOOP("Molvex", "With Tvariability %1 a Phase row needs %2 in field %3.");
const char* const kMoreNotShown = QT_TRANSLATE_NOOP("Molvex", "... and %1 more");
const char* const kUnknownAxisTypeCodes = QT_TRANSLATE_NOOP(
    "Molvex", "Axis type codes that are not kJ, logA, p, pL, E or eV are read as log a:");
const char* const kNoAxisTypeRow = QT_TRANSLATE_NOOP(
    "Molvex", "The table has no AxisType row: every axis is read as an energy in kJ/mol.");
const char* const kDuplicatePhaseNames = QT_TRANSLATE_NOOP(
    "Molvex", "Phase names occur more than once; each row is read as a phase of its own:");
const char* const kPhaseNameOnLines = QT_TRANSLATE_NOOP("Molvex", "\"%1\": lines %2");
const char* const kSameAxisTwice =
    QT_TRANSLATE_NOOP("Molvex", "The same axis is selected more than once.");
const char* const kTempAxisMustBeUsed = QT_TRANSLATE_NOOP("Molvex", "Temp. axis must be used.");
const char* const kAxisTypeWithTemperatureAxis =
    QT_TRANSLATE_NOOP("Molvex",
                      "This axis type cannot be shown with the temperature axis: a T axis takes "
                      "no log a axis, a 1/T axis no energy or potential axis.");
const char* const kLimitsContradict =
    QT_TRANSLATE_NOOP("Molvex", "Lower limit and upper limit contradict.");
const char* const kSetUpOutOfDate =
    QT_TRANSLATE_NOOP("Molvex", "The lists of axes or phases have changed. Please choose again.");
const char* const kDeltaGAtTZero =
    QT_TRANSLATE_NOOP("Molvex", "dG cannot be set when T = 0 K: no activity changes it there.");
const char* const kCannotSetAllFactorsZero =
    QT_TRANSLATE_NOOP("Molvex", "Cannot set all factors to 0.");
const char* const kNoFreeCutPlaneSlot =
    QT_TRANSLATE_NOOP("Molvex", "No more cut planes can be added.");
// The lines are separated by CR LF, which SplitTextLines counts as a single break.
const char* const kCompetingPhase = QT_TRANSLATE_NOOP(
    "Molvex",
    "There is a competing phase with the same energy as that of an equilibrium point.\r\n"
    "Equilibrium point: %1\r\n"
    "Competing phase: %2\r\n"
    "Molvex will try to avoid this error by adding a very small random value to the energy of "
    "each phase.");
// %4 runs straight into the closing sentence with no break of its own, so the text filled in for
// it must end its own lines.
const char* const kEqLineCheck = QT_TRANSLATE_NOOP(
    "Molvex",
    "Error: EqLineList[%1].EqPntList.Count=%2\r\n"
    "Phases: %3\r\n"
    "%4"
    "This implies the existence of many phases of equal energy at a single equilibrium point. "
    "Molvex will try to avoid this error by adding a very small random value to the energy of "
    "each phase.");
const char* const kNonFinitePlane = QT_TRANSLATE_NOOP(
    "Molvex",
    "The energy of %1 is too large to be computed within the limits of the axes.\r\n"
    "Choose smaller energies, activities, temperatures, parameter values or cut plane "
    "constants.");
const char* const kNonFiniteEquilibrium = QT_TRANSLATE_NOOP(
    "Molvex",
    "The equilibria of %1 are too large to be computed (they are not finite numbers).\r\n"
    "Choose smaller energies, activities, temperatures, parameter values or cut plane "
    "constants.");

const char* const kAtEntry = QT_TRANSLATE_NOOP("Molvex", "Entry %1 of the list, line %2");
const char* const kEntryFileNotJson =
    QT_TRANSLATE_NOOP("Molvex", "The file cannot be read as JSON: %1.");
const char* const kNoEntryList =
    QT_TRANSLATE_NOOP("Molvex", "The file holds no list of entries (a JSON array of objects).");
const char* const kEntryNotObject = QT_TRANSLATE_NOOP("Molvex", "An entry is not a JSON object.");
const char* const kEntryClassUnknown =
    QT_TRANSLATE_NOOP("Molvex",
                      "Entries of class \"%1\" cannot be imported; PDEntry, ComputedEntry and "
                      "ComputedStructureEntry can.");
const char* const kEntryWithoutComposition =
    QT_TRANSLATE_NOOP("Molvex", "An entry has no composition (an object of element amounts).");
const char* const kEntryWithoutEnergy = QT_TRANSLATE_NOOP("Molvex", "An entry has no energy.");
const char* const kEntryNumberNotFinite =
    QT_TRANSLATE_NOOP("Molvex", "The %1 of an entry is not a finite number.");
const char* const kEntryUnknownElement =
    QT_TRANSLATE_NOOP("Molvex", "\"%1\" is not the symbol of an element.");
const char* const kEntryAmountNotPositive =
    QT_TRANSLATE_NOOP("Molvex", "The amount of %1 is negative.");
const char* const kEntryCsvHeader = QT_TRANSLATE_NOOP(
    "Molvex",
    "The first line must name the columns: Name, the elements, then Energy (eV per formula as "
    "written).");
const char* const kEntryCsvFieldCount =
    QT_TRANSLATE_NOOP("Molvex", "The line has %1 fields; the first line names %2.");
const char* const kNoEntries = QT_TRANSLATE_NOOP("Molvex", "The file holds no entries.");
const char* const kNoEntriesWithElements =
    QT_TRANSLATE_NOOP("Molvex", "No entry is made of the elements %1 alone.");
const char* const kNoElementalEntry = QT_TRANSLATE_NOOP(
    "Molvex",
    "%1 has no elemental entry: formal chemical potentials are counted from it. Import absolute "
    "chemical potentials with limits instead.");
const char* const kEntryEnergyTooLarge = QT_TRANSLATE_NOOP(
    "Molvex", "The energy of an entry (%1 kJ/mol) is beyond what the program takes.");
const char* const kImportLimitsIdentical =
    QT_TRANSLATE_NOOP("Molvex", "The lower and upper limits must differ.");

}  // namespace msg

}  // namespace molvex
