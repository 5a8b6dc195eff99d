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

// Data table reader.
extern const char* const rsNoPhaseData;
extern const char* const rsNewerVersionRequired;
extern const char* const rsDimensionNotSet;
extern const char* const rsTemperatureNotSet;
extern const char* const rsTVariabilityNotSet;
extern const char* const rsTZeroWithTVariable;
extern const char* const rsIdenticalLimits;
extern const char* const rsLogAAxesAtTZero;
extern const char* const rsInvalidFloat;    // "%1" is an invalid float
extern const char* const rsInvalidInteger;  // "%1" is an invalid integer

// Axis assignment.
extern const char* const rsSameAxisTwice;
extern const char* const rsTempAxisMustBeUsed;

// Cut planes.
extern const char* const rsCannotSetAllFactorsZero;

// Equilibrium computation. %1 the four entries of the point, %2 the competing one.
extern const char* const rsCompetingPhase;
// %1 the line's index, %2 its point count, %3 its three entries, %4 two lines
// per point ("Point: ..." and "Phases at point: ...", each ended by CR LF).
extern const char* const rsEqLineCheck;

}  // namespace molvex
