// The program's own message texts, in English. The English text is also the
// key under which the translation catalogue holds its Japanese form, so every
// window shows these through its translator, and the command line prints them
// as they stand.
#pragma once

#include <string>
#include <vector>

namespace molvex {

// How a message is shown: a warning stops a step, an error reports input that
// contradicts itself, an information box only tells.
enum class MessageKind { Warning, Error, Information };

// A message as a text of this file plus the values for its %1, %2, ...
// placeholders, so that a window can translate the text before it fills in
// the values.
struct UserMessage {
    MessageKind Kind = MessageKind::Warning;
    const char* Text = "";
    std::vector<std::string> Args;

    // The text with its placeholders filled in, in English.
    std::string English() const { return Fill(Text); }
    // `text` (the English text or its translation) with the placeholders filled in.
    std::string Fill(const std::string& text) const;
};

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

// Axis assignment.
extern const char* const kSameAxisTwice;
extern const char* const kTempAxisMustBeUsed;
// A step of the set-up was given choices for lists that have changed since.
extern const char* const kSetUpOutOfDate;

// Cut planes.
extern const char* const kCannotSetAllFactorsZero;
extern const char* const kNoFreeCutPlaneSlot;

// Equilibrium computation. %1 the four entries of the point, %2 the competing one.
extern const char* const kCompetingPhase;
// %1 the line's index, %2 its point count, %3 its three entries, %4 two lines
// per point ("Point: ..." and "Phases at point: ...", each ended by CR LF).
extern const char* const kEqLineCheck;

}  // namespace msg

}  // namespace molvex
