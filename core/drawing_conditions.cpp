/*
 * Builds the lines of the drawing-conditions report from the model: the version line, then headed
 * sections for the display axes, the parameters, the phases, the cut planes and, only when the
 * table has any, the reference lines. Every number goes through FormatGeneral with the caller's
 * decimal separator. Limits, values and log activities get 15 significant digits; plane
 * coefficients and constants get 5. PlaneEquation writes a phase or a plane as a sum over the used
 * display slots and then the parameters, equated to its energy term. UnitText also supplies the
 * unit names of the JSON outputs.
 */
#include "core/drawing_conditions.h"

#include "core/number_text.h"

namespace molvex {

namespace {

// Parameter values and log activities are written in full, the plane's
// coefficients as the lists show numbers.
constexpr int kFullDigits = 15;
constexpr int kShortDigits = 5;

// Gives ten dashes on each side of the title, as in "---------- Axes ----------".
std::string Heading(const std::string& title) {
    const std::string dashes(10, '-');
    return dashes + " " + title + " " + dashes;
}

// c1 * X + c2 * Y ... + cj * Pj = dG: the plane of the phase in the displayed
// quantities, the parameters still on the left-hand side.
std::string PlaneEquation(const SystemModel& system, const Phase& phase, char separator) {
    // Terms are joined with " + " whatever their sign, for the used slots in X, Y, Z, W order. A
    // user cut plane stops there and is equated to its constant term. A phase adds one term per
    // parameter, matched by index to ParameterAxes, and is equated to DeltaG, so two display axes
    // and one parameter give three terms.
    auto number = [separator](double value) {
        return FormatGeneral(value, kShortDigits, separator);
    };
    std::string equation;
    auto add_term = [&](double coefficient, const Axis& axis) {
        if (!equation.empty()) equation += " + ";
        equation += number(coefficient) + " * " + axis.Label();
    };
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        if (system.IsDisplaySlotUsed(slot)) {
            add_term(phase.DisplayEnergyCoefficients()[slot], system.DisplayAxis(slot));
        }
    }
    if (phase.Kind() == EntryKind::UserCutPlane)
        return equation + " = " + number(phase.ConstTerm());
    const AxisList& parameters = system.ParameterAxes();
    for (std::size_t j = 0; j < parameters.size(); ++j)
        add_term(phase.ParameterEnergyCoefficients()[j], *parameters[j]);
    return equation + " = " + number(phase.DeltaG());
}

// "<value>\t[K]": a value in full and its unit, as parameters are written.
std::string ValueWithUnit(double value, AxisType type, char separator) {
    // Writes a tab, "=", the value in full, another tab and the unit. A log-activity parameter
    // therefore ends in a tab with nothing after it.
    return "\t=" + FormatGeneral(value, kFullDigits, separator) + "\t" + UnitText(type);
}

// "-300 .. 0": an axis's limits.
std::string Limits(const Axis& axis, char separator) {
    return FormatGeneral(axis.LowerLimit(), kFullDigits, separator) + " .. " +
           FormatGeneral(axis.UpperLimit(), kFullDigits, separator);
}

}  // namespace

// One bracketed unit per axis type; both log-activity types have none. A value outside the
// enumerators falls through to the empty text after the switch.
std::string UnitText(AxisType type) {
    switch (type) {
        case AxisType::EnergyKJ: return "[kJ/mol]";
        case AxisType::LogA:
        case AxisType::MinusLogA: return "";
        case AxisType::PotentialV: return "[V]";
        case AxisType::EnergyEV: return "[eV]";
        case AxisType::Temperature: return "[K]";
        case AxisType::InverseTemperature: return "[1/K]";
    }
    return "";
}

// A temperature axis in a display slot has no single value, so the result is empty. Example: held
// as a parameter of type 1/T with value 0.002, the result is 500 K.
std::optional<double> FixedTemperature(const SystemModel& system) {
    if (!system.HasTemperatureAxis()) return system.Temperature();
    const Axis& axis = system.TemperatureAxis();
    if (axis.Slot() != kParameterSlot) return std::nullopt;
    return axis.Type() == AxisType::InverseTemperature ? 1 / axis.Value() : axis.Value();
}

std::vector<std::string> DrawingConditionsLines(const SystemModel& system,
                                                const DrawingConditionsTexts& texts) {
    const char separator = texts.DecimalSeparator;
    // The version line comes first, exactly as handed over, and has no heading.
    std::vector<std::string> lines{texts.VersionLine, Heading(texts.AxesHeading)};
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        if (!system.IsDisplaySlotUsed(slot)) continue;
        const Axis& axis = system.DisplayAxis(slot);
        lines.push_back(texts.SlotNames[slot] + ":\t" + axis.Label() + "\t" +
                        UnitText(axis.Type()) + "\t" + Limits(axis, separator));
    }
    lines.push_back(Heading(texts.ParametersHeading));
    // The temperature is listed under the parameters only when the model has no temperature axis,
    // and always before the other parameters.
    if (!system.HasTemperatureAxis()) {
        lines.push_back(texts.TemperatureLabel +
                        ValueWithUnit(system.Temperature(), AxisType::Temperature, separator));
    }
    for (const Axis* parameter : system.ParameterAxes()) {
        lines.push_back(parameter->Label() +
                        ValueWithUnit(parameter->Value(), parameter->Type(), separator));
    }
    lines.push_back(Heading(texts.PhasesHeading));
    for (const Phase* phase : system.DiagramPhases()) {
        // Phases excluded from the calculation are left out, so the section lists only phases the
        // diagram was computed from.
        if (phase->ExcludedFromCalc()) continue;
        lines.push_back(phase->Name() +
                        "\t(log a =" + FormatGeneral(phase->LogA(), kFullDigits, separator) +
                        ")\t" + PlaneEquation(system, *phase, separator));
    }
    lines.push_back(Heading(texts.CutPlanesHeading));
    // Cut-plane indices for which UserCutPlane gives null are skipped, so the section can stay
    // empty under its heading.
    for (int i = 0; i < system.UserCutPlaneCount(); ++i) {
        if (const Phase* plane = system.UserCutPlane(i))
            lines.push_back(PlaneEquation(system, *plane, separator));
    }
    // Only a table with reference lines has the section.
    if (!system.ReferenceLines().empty()) lines.push_back(Heading(texts.ReferenceLinesHeading));
    // Without reference lines, neither the heading nor any line appears.
    for (const auto& line : system.ReferenceLines()) {
        lines.push_back(line->Name() +
                        "\t(log a =" + FormatGeneral(line->LogA(), kFullDigits, separator) + ")\t" +
                        PlaneEquation(system, *line, separator));
    }
    return lines;
}

}  // namespace molvex
