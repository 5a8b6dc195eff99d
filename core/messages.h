// The program's own message texts, in English. The English text is also the
// key under which the translation catalogue holds its Japanese form, so every
// window shows these through its translator, and the command line prints them
// as they stand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace molvex {

// How a message is shown: a warning stops a step, an error reports input that
// contradicts itself, an information box only tells.
enum class MessageKind { Warning, Error, Information };

// A message as a text of this file plus the values for its %1, %2, ...
// placeholders, so that a window can translate the text before it fills in
// the values.
struct UserMessage {
    UserMessage() = default;
    UserMessage(MessageKind kind, const char* text, std::vector<std::string> args = {},
                std::vector<UserMessage> details = {})
        : Kind(kind), Text(text), Args(std::move(args)), Details(std::move(details)) {}

    MessageKind Kind = MessageKind::Warning;
    const char* Text = "";
    std::vector<std::string> Args;
    // Further lines under the message that say where it was found or why
    // (a line and field of the table), each a text of this file with its
    // own values, translated like the message itself.
    std::vector<UserMessage> Details;

    // The text with its placeholders filled in, in English.
    std::string English() const { return Fill(Text); }
    // English(), then each detail on a line of its own.
    std::string EnglishWithDetails() const;
    // `text` (the English text or its translation) with the placeholders filled in.
    std::string Fill(const std::string& text) const;
};

// A text the user gave, as a message quotes it: at most kQuotedLength bytes
// (cut at a character boundary) followed by "…", with control characters
// shown as '?', so that a field of a megabyte or one holding terminal
// commands is never echoed as it stands.
inline constexpr std::size_t kQuotedLength = 40;
std::string ShortenForMessage(std::string_view text);

// Context under which the catalogue files the texts of this file.
inline constexpr const char* kMessageContext = "Molvex";

// The texts, under the names the code uses.
namespace msg {

// Data table reader.
extern const char* const kNoPhaseData;
extern const char* const kNewerVersionRequired;
extern const char* const kDimensionNotSet;
extern const char* const kTemperatureNotSet;
extern const char* const kTVariabilityNotSet;
extern const char* const kTZeroWithTVariable;
extern const char* const kIdenticalLimits;
extern const char* const kLogAAxesAtTZero;
extern const char* const kInvalidFloat;    // "%1" is an invalid float
extern const char* const kInvalidInteger;  // "%1" is an invalid integer
// Where a reader message was found, as the lines under it: %1 the line
// (numbered as the data grid numbers its rows), %2 the field (its column).
extern const char* const kAtLine;
extern const char* const kAtLineField;
// %1 the line, %2 the field, %3 the field's text (shortened).
extern const char* const kAtLineFieldText;
// %1 the key of a row the table lacks.
extern const char* const kNoRowWithKey;
// %1 the fields the row has, %2 the fields it needs.
extern const char* const kRowTooShort;
// %1 the Tvariability mode, %2 dS0 or dH0, %3 the field.
extern const char* const kTVariabilityColumnMissing;
// %1 how many further items a list under a message leaves out.
extern const char* const kMoreNotShown;
// Warnings of the reader: the table is still read.
extern const char* const kUnknownAxisTypeCodes;
extern const char* const kNoAxisTypeRow;
extern const char* const kDuplicatePhaseNames;
// %1 a phase name, %2 the lines it is on.
extern const char* const kPhaseNameOnLines;

// Axis assignment.
extern const char* const kSameAxisTwice;
extern const char* const kTempAxisMustBeUsed;
extern const char* const kAxisTypeWithTemperatureAxis;
extern const char* const kLimitsContradict;
// A step of the set-up was given choices for lists that have changed since.
extern const char* const kSetUpOutOfDate;

// Values of phases.
extern const char* const kDeltaGAtTZero;

// Cut planes.
extern const char* const kCannotSetAllFactorsZero;
extern const char* const kNoFreeCutPlaneSlot;

// Equilibrium computation. %1 the four entries of the point, %2 the competing one.
extern const char* const kCompetingPhase;
// %1 the line's index, %2 its point count, %3 its three entries, %4 two lines
// per point ("Point: ..." and "Phases at point: ...", each ended by CR LF).
extern const char* const kEqLineCheck;
// %1 the entry (a phase, a limit or a cut plane) whose plane is no number, or
// too large to be computed.
extern const char* const kNonFinitePlane;
// %1 the entries of the point, plane or phase whose position is no number.
extern const char* const kNonFiniteEquilibrium;

// Entry import. Where a message was found: %1 the entry's index in the list
// (0-based), %2 its line.
extern const char* const kAtEntry;
// %1 what is wrong with the JSON.
extern const char* const kEntryFileNotJson;
extern const char* const kNoEntryList;
extern const char* const kEntryNotObject;
// %1 the entry's class.
extern const char* const kEntryClassUnknown;
extern const char* const kEntryWithoutComposition;
extern const char* const kEntryWithoutEnergy;
// %1 energy, correction or the amount of an element.
extern const char* const kEntryNumberNotFinite;
// %1 the text that is not an element.
extern const char* const kEntryUnknownElement;
// %1 the element.
extern const char* const kEntryAmountNotPositive;
extern const char* const kEntryCsvHeader;
// %1 the fields the line has, %2 the fields of the header.
extern const char* const kEntryCsvFieldCount;
extern const char* const kNoEntries;
// %1 the elements asked for.
extern const char* const kNoEntriesWithElements;
// %1 the element.
extern const char* const kNoElementalEntry;
// %1 the entry's energy in kJ/mol.
extern const char* const kEntryEnergyTooLarge;
extern const char* const kImportLimitsIdentical;

}  // namespace msg

}  // namespace molvex
