// How large (and, for a few, how small) each quantity that reaches the model
// may be. The bounds are far beyond any real chemistry, yet small enough that
// no product the computation forms overflows a double and that the rounding
// of the largest values still leaves the tie-breaking shifts their effect: a
// value outside them is a typing slip or a file that is not a data table, and
// it is refused with a message that names it, before it gets into the model.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/system_model.h"

namespace molvex {

enum class Quantity {
    Temperature,         // K; 0, or from kSmallestTemperature up
    InverseTemperature,  // 1/K
    Energy,              // kJ/mol: dG0, dH0, values of an energy axis
    EnergyEV,            // eV: values of an eV axis
    Potential,           // V: values of an electrode-potential axis
    Entropy,             // J/(mol K): the table's dS0 field
    Coefficient,         // composition coefficient
    LogA,         // log a or −log a: a phase's log a and offset, trackbar ends, axis values
    CutFactor,    // factor of a cut plane
    CutConstant,  // constant of a cut plane
    Zoom,         // zoom factor of an axis (negative mirrors it)
};

struct MagnitudeBound {
    double Largest = 0;          // the largest size
    double SmallestNonZero = 0;  // the smallest size other than 0
    bool AllowsZero = true;
    bool AllowsNegative = true;
    // Whether the model divides by the value, so that it must keep the
    // smallest size too (FitsModel).
    bool FloorGuardsDivision = false;
    // The refusal's text: %1 the value, %2 the smallest and %3 the largest size.
    const char* Text = "";
};

// The lowest temperature other than 0 K: below it 1/T and the log-a unit
// R T ln 10 leave the range of every other bound.
inline constexpr double kSmallestTemperature = 1e-3;
inline constexpr double kLargestTemperature = 1e6;

// dH0 and dS0 (kJ/mol, kJ/(mol K)) as the reader and the phase settings
// derive them from bounded quantities (dG0 + T dS0, (dH0 − dG0) / T) stay
// below this size; the model takes no larger ones.
inline constexpr double kLargestDerivedEnergy = 1e15;

const MagnitudeBound& BoundOf(Quantity quantity);

// The quantity of a value on an axis of this type.
Quantity QuantityOfAxis(AxisType type);

// Whether `value` is finite and within the quantity's bound.
bool IsWithinBound(Quantity quantity, double value);

// What the model itself holds to, for values that come past the checks of
// the reader and the set-up (a window control, a computed log a): finite,
// no larger than the bound, and no smaller where the model divides by the
// value. The sign is left to the set-up's own rules (a temperature below
// 0 K is refused there). A computed value may fall below the smallest
// size of an input by rounding; that does no harm and is kept.
bool FitsModel(Quantity quantity, double value);

// Whether `value` is finite and no larger than kLargestDerivedEnergy.
bool IsDerivedEnergyWithinBound(double value);
// Nothing when it is; otherwise the refusal that names it.
std::optional<UserMessage> CheckDerivedEnergy(double value);

// Nothing when `value` is within the bound; otherwise the refusal, naming the
// value as `shown` (the text the user gave, shortened) or, when that is
// empty, in the general number format.
std::optional<UserMessage> CheckMagnitude(Quantity quantity, double value,
                                          std::string_view shown = {});

}  // namespace molvex
