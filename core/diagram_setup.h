// The set-up of a diagram as one sequence of choices, in the order the axis
// page makes them: temperature axis, display axes, parameters, temperature,
// phases, cut planes, then the phase settings of the controller. The command
// line applies a whole set at once; the axis page makes the same steps one by
// one through the model's own set-up operations.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/system_model.h"

namespace molvex {

struct CutPlaneChoice {
    // Of X, Y, Z, W; or, when fewer are given, of the axes in use in their
    // order (X, Y, Z without a projection axis), the rest 0.
    std::array<double, 4> Coefficients{};
    double Constant = 0;
    int FactorCount = 4;
};

// Axes, parameters and phases are named by their labels and names; an axis
// also by its 1-based number in the axis list. Unset choices keep the axis
// page's defaults.
struct DiagramChoices {
    TemperatureAxisMode TemperatureAxis = TemperatureAxisMode::None;
    std::array<std::optional<std::string>, 4> Axes;  // X, Y, Z, W; "none" for no Z or W
    std::vector<std::pair<std::string, double>> ParameterValues;
    std::vector<std::string> UncheckedParameters;    // every other candidate is a parameter
    std::optional<double> Temperature;               // without a temperature axis
    std::optional<std::vector<std::string>> Phases;  // default: every phase that can be
    std::vector<std::pair<std::string, double>> LogA;
    std::vector<std::string> AlwaysShow;
    std::vector<std::string> Exclude;
    std::vector<CutPlaneChoice> Cuts;  // at most two
};

// Why a set of choices could not be applied.
enum class SetUpProblemKind {
    Refused,              // the program refused a choice: `Message` says why
    NoTemperatureData,    // a temperature axis for data without temperature dependence
    TemperatureWithAxis,  // a fixed temperature while the temperature is an axis
    NegativeTemperature,
    NoSuchAxis,              // `Name` matches no axis label or number
    NoSuchParameter,         // `Name` is no parameter candidate
    NoSuchPhase,             // `Name` is no phase of the table
    PhaseNotSelectable,      // `Name` has a component that is neither shown nor a parameter
    PhaseWithoutComponents,  // every composition coefficient of `Name` is 0
    PhaseOnParametersOnly,   // every component of `Name` is a parameter, none is shown
    NoFreeCutPlaneSlot,      // axes without a Z or projection axis take the slots
    CutFactorCount,          // a cut plane's factors are neither four nor one per axis in use
    ValueOutOfRange,         // a value beyond its bound: `Message` says which, `Name` whose
};

struct SetUpProblem {
    SetUpProblemKind Kind = SetUpProblemKind::Refused;
    UserMessage Message;  // for Refused and ValueOutOfRange
    std::string Name;     // the name or label concerned; for ValueOutOfRange the choice
    // In English; Refused gives the program's own message.
    std::string Text() const;
    // Whether the problem is a name or value that matches nothing the table
    // has (rather than a choice the program refuses).
    bool IsUnknownName() const;
};

// Applies the choices to a model fresh from the table, step by step in the
// axis page's order. On a problem the model is left part-way and should be
// dropped.
std::optional<SetUpProblem> ApplyDiagramChoices(SystemModel& model, const DiagramChoices& choices);

// The axis a label choice names, among those a display-axis choice can
// name: by its label (as shown, or before the temperature-axis mode converted
// it), else by its 1-based number. Nothing when no axis matches.
std::optional<int> LabelledAxis(const SystemModel& model, const std::string& name);

// Gives an axis its new label once the choices are made, as the axis type
// conversion dialog or the display tab does; the axis's limit planes in the
// calculation list take the new label too.
void RelabelAxis(SystemModel& model, int index, const std::string& text);

// The check marks the axis page's phase list starts with: every candidate,
// except that with a composition axis as projection axis a phase without
// that component starts unchecked.
std::vector<bool> DefaultPhaseFlags(const SystemModel& model);

}  // namespace molvex
