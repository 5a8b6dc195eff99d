#include "core/magnitudes.h"

#include <array>
#include <cmath>

#include "core/number_text.h"

// The catalogue tools collect texts wrapped in this marker; the core only
// needs the text itself.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace molvex {

namespace {

// The largest sizes:
//  - energies up to 1e9 kJ/mol (real formation energies stay below 1e5);
//    eV and V axes the same energy range in their units;
//  - entropies up to 1e9 J/(mol K), so that T dS0 stays below 1e12 kJ/mol;
//  - composition coefficients up to 1e6 (large formula units have hundreds);
//  - log a up to 1e6 (an activity of 10^-1000 is already far beyond any
//    system), which at 1e6 K is an energy of 2e10 kJ/mol;
//  - temperatures up to 1e6 K, and 1/T accordingly;
//  - cut-plane factors up to 1e9 and constants up to 1e18 (a factor times
//    the largest coordinate);
//  - zoom factors up to 1e6.
// A plane's four coefficients and its constant then stay below about 1e20,
// and the products of four of them that the solver forms below 1e80.
// The smallest sizes other than 0: 1e-30 where nothing divides by the value
// (no quantity of a real system is that small; such a number is a slip, and
// a subnormal one loses its digits); larger where the model divides by it:
// temperatures from 1e-3 K, 1/T from 1e-6, cut-plane factors from 1e-9 (a
// plane of one factor still meets its axis inside the range of a double),
// zoom factors from 1e-6.
constexpr double kTiny = 1e-30;
const std::array<MagnitudeBound, 11> kBounds{{
    {kLargestTemperature, kSmallestTemperature, true, false, true,
     QT_TRANSLATE_NOOP("Molvex",
                       "The temperature %1 K is out of range: it must be 0 or lie between %2 "
                       "and %3 K.")},
    {1 / kSmallestTemperature, 1 / kLargestTemperature, true, true, true,
     QT_TRANSLATE_NOOP("Molvex",
                       "The reciprocal temperature %1 1/K is out of range: it must be 0 or have "
                       "a size between %2 and %3 1/K.")},
    {1e9, kTiny, true, true, false,
     QT_TRANSLATE_NOOP("Molvex",
                       "The energy %1 kJ/mol is out of range: it must be 0 or have a size "
                       "between %2 and %3 kJ/mol.")},
    {1e7, kTiny, true, true, false,
     QT_TRANSLATE_NOOP("Molvex",
                       "The energy %1 eV is out of range: it must be 0 or have a size between "
                       "%2 and %3 eV.")},
    {1e7, kTiny, true, true, false,
     QT_TRANSLATE_NOOP("Molvex",
                       "The potential %1 V is out of range: it must be 0 or have a size between "
                       "%2 and %3 V.")},
    {1e9, kTiny, true, true, false,
     QT_TRANSLATE_NOOP("Molvex",
                       "The entropy %1 J/(mol K) is out of range: it must be 0 or have a size "
                       "between %2 and %3 J/(mol K).")},
    {1e6, kTiny, true, true, false,
     QT_TRANSLATE_NOOP("Molvex",
                       "The composition coefficient %1 is out of range: it must be 0 or have a "
                       "size between %2 and %3.")},
    {1e6, kTiny, true, true, false,
     QT_TRANSLATE_NOOP("Molvex",
                       "The log activity %1 is out of range: it must be 0 or have a size "
                       "between %2 and %3.")},
    {1e9, 1e-9, true, true, true,
     QT_TRANSLATE_NOOP("Molvex",
                       "The cut-plane factor %1 is out of range: it must be 0 or have a size "
                       "between %2 and %3.")},
    {1e18, kTiny, true, true, false,
     QT_TRANSLATE_NOOP("Molvex",
                       "The cut-plane constant %1 is out of range: it must be 0 or have a size "
                       "between %2 and %3.")},
    {1e6, 1e-6, false, true, true,
     QT_TRANSLATE_NOOP("Molvex",
                       "The zoom factor %1 is out of range: its size must lie between %2 and "
                       "%3.")},
}};

}  // namespace

const MagnitudeBound& BoundOf(Quantity quantity) {
    return kBounds[static_cast<std::size_t>(quantity)];
}

Quantity QuantityOfAxis(AxisType type) {
    switch (type) {
        case AxisType::EnergyKJ: return Quantity::Energy;
        case AxisType::LogA:
        case AxisType::MinusLogA: return Quantity::LogA;
        case AxisType::PotentialV: return Quantity::Potential;
        case AxisType::EnergyEV: return Quantity::EnergyEV;
        case AxisType::Temperature: return Quantity::Temperature;
        case AxisType::InverseTemperature: return Quantity::InverseTemperature;
    }
    return Quantity::Energy;
}

namespace {

bool FitsSize(const MagnitudeBound& bound, double value, bool with_floor) {
    if (!std::isfinite(value)) return false;
    if (value == 0) return bound.AllowsZero;
    const double size = std::fabs(value);
    return size <= bound.Largest && (!with_floor || size >= bound.SmallestNonZero);
}

}  // namespace

bool IsWithinBound(Quantity quantity, double value) {
    const MagnitudeBound& bound = BoundOf(quantity);
    if (value < 0 && !bound.AllowsNegative) return false;
    return FitsSize(bound, value, true);
}

bool FitsModel(Quantity quantity, double value) {
    const MagnitudeBound& bound = BoundOf(quantity);
    return FitsSize(bound, value, bound.FloorGuardsDivision);
}

bool IsDerivedEnergyWithinBound(double value) {
    return std::isfinite(value) && std::fabs(value) <= kLargestDerivedEnergy;
}

std::optional<UserMessage> CheckDerivedEnergy(double value) {
    if (IsDerivedEnergyWithinBound(value)) return std::nullopt;
    return UserMessage(MessageKind::Error,
                       QT_TRANSLATE_NOOP("Molvex",
                                         "The derived energy %1 is out of range: its size must "
                                         "not pass %2."),
                       {FormatGeneral(value), FormatGeneral(kLargestDerivedEnergy)});
}

std::optional<UserMessage> CheckMagnitude(Quantity quantity, double value, std::string_view shown) {
    if (IsWithinBound(quantity, value)) return std::nullopt;
    const MagnitudeBound& bound = BoundOf(quantity);
    const std::string value_text = shown.empty() ? FormatGeneral(value) : ShortenForMessage(shown);
    return UserMessage(
        MessageKind::Error, bound.Text,
        {value_text, FormatGeneral(bound.SmallestNonZero), FormatGeneral(bound.Largest)});
}

}  // namespace molvex
