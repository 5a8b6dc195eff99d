/*
 * Applies a set of diagram choices to a loaded system model, one step after another, and stops at
 * the first problem. ApplyDiagramChoices runs the steps in a fixed order: temperature-axis mode,
 * display axes, parameters, temperature, phase list, cut planes, then per-phase settings. A step
 * that fails does not undo the changes of earlier steps. Each problem is a SetUpProblem that holds
 * a kind, the name it concerns and, for refusals and out-of-range values, the model's message;
 * Text turns it into English. LabelledAxis and RelabelAxis find and rename axes outside that
 * sequence.
 */
#include "core/diagram_setup.h"

#include <algorithm>

#include "core/magnitudes.h"
#include "core/number_text.h"

namespace molvex {

namespace {

using Problem = std::optional<SetUpProblem>;

Problem Refused(const UserMessage& message) {
    return SetUpProblem{SetUpProblemKind::Refused, message, {}};
}
Problem About(SetUpProblemKind kind, const std::string& name = {}) {
    return SetUpProblem{kind, {}, name};
}
// `value` of the choice `what` when it lies beyond the quantity's bound.
Problem OutOfRange(Quantity quantity, double value, const std::string& what) {
    // `what` names the choice, such as "the temperature", and Text puts it before the refusal's
    // own wording.
    if (auto refusal = CheckMagnitude(quantity, value)) {
        return SetUpProblem{SetUpProblemKind::ValueOutOfRange, *refusal, what};
    }
    return std::nullopt;
}

// The items of the X and Y lists of the axis page: the composition axes, then
// the temperature axis when it is in use.
std::optional<int> AxisIndexOf(const SystemModel& model, const std::string& choice) {
    // A label match is tried before a number, so an axis labelled "2" is found by its label first.
    // Numbers count from 1: "1" is index 0, and a number past the item count matches nothing.
    const int items = DisplayableAxisCount(model);
    for (int i = 0; i < items; ++i) {
        if (model.Axes()[i]->Label() == choice) return i;
    }
    const auto number = ParseStrictInteger(choice);
    if (number && *number >= 1 && *number <= items) return *number - 1;
    return std::nullopt;
}

Problem ApplyTemperatureAxis(SystemModel& model, const DiagramChoices& c) {
    // The mode is set before the display axes are chosen, so the next step's axis lookup sees
    // whether the temperature axis is in use.
    if (c.TemperatureAxis != TemperatureAxisMode::None && !model.IsTemperatureDependent()) {
        return About(SetUpProblemKind::NoTemperatureData);
    }
    model.SetTemperatureAxisMode(c.TemperatureAxis);
    return std::nullopt;
}

Problem ApplyDisplayAxes(SystemModel& model, const DiagramChoices& c) {
    // Slots without a choice keep the model's default; only slots from kSlotZ onward accept "none"
    // to leave the slot empty.
    std::array<int, kDisplaySlots> index = DefaultDisplayAxes(model);
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        if (!c.Axes[slot]) continue;
        if (slot >= kSlotZ && *c.Axes[slot] == "none") {
            index[slot] = kNoAxis;
            continue;
        }
        const auto axis = AxisIndexOf(model, *c.Axes[slot]);
        if (!axis) return About(SetUpProblemKind::NoSuchAxis, *c.Axes[slot]);
        index[slot] = *axis;
    }
    if (auto refusal = model.SetDisplayAxes(index[0], index[1], index[2], index[3])) {
        return Refused(*refusal);
    }
    return std::nullopt;
}

// The row of the parameter candidate labelled `label`.
std::optional<std::size_t> ParameterRow(const SystemModel& model, const std::string& label) {
    const std::vector<int>& candidates = model.ParameterCandidates();
    for (std::size_t row = 0; row < candidates.size(); ++row) {
        if (model.Axes()[candidates[row]]->Label() == label) return row;
    }
    return std::nullopt;
}

Problem ApplyParameters(SystemModel& model, const DiagramChoices& c) {
    // Every candidate starts checked; only the labels in UncheckedParameters clear their rows.
    std::vector<bool> checked(model.ParameterCandidates().size(), true);
    for (const std::string& label : c.UncheckedParameters) {
        const auto row = ParameterRow(model, label);
        if (!row) return About(SetUpProblemKind::NoSuchParameter, label);
        checked[*row] = false;
    }
    // Every value's label is checked before SetParameterAxes, so an unknown label stops the step
    // before the model changes.
    for (const auto& [label, value] : c.ParameterValues) {
        if (!ParameterRow(model, label)) return About(SetUpProblemKind::NoSuchParameter, label);
    }
    if (auto refusal = model.SetParameterAxes(checked)) return Refused(*refusal);
    for (const auto& [label, value] : c.ParameterValues) {
        // The earlier loop found every label, so the optional here always holds a row. The value's
        // bound comes from the quantity of that axis's type.
        Axis& axis = model.AxisAt(model.ParameterCandidates()[*ParameterRow(model, label)]);
        if (auto problem =
                OutOfRange(QuantityOfAxis(axis.Type()), value, "parameter '" + label + "'")) {
            return problem;
        }
        axis.SetValue(value);
    }
    return std::nullopt;
}

Problem ApplyTemperature(SystemModel& model, const DiagramChoices& c) {
    if (!c.Temperature) return std::nullopt;
    const double t = *c.Temperature;
    // A fixed temperature is refused while temperature is an axis.
    if (model.HasTemperatureAxis()) return About(SetUpProblemKind::TemperatureWithAxis);
    if (t < 0) return About(SetUpProblemKind::NegativeTemperature);
    if (auto problem = OutOfRange(Quantity::Temperature, t, "the temperature")) return problem;
    if (auto refusal = model.SetTemperature(t)) return Refused(*refusal);
    // The range widens to take in the new temperature: a range of 273 to 373 with t = 400 becomes
    // 273 to 400, and a t inside the range leaves it unchanged.
    model.SetTemperatureRange(std::min(model.LowestTemperature(), model.Temperature()),
                              std::max(model.HighestTemperature(), model.Temperature()));
    return std::nullopt;
}

bool HasPhaseNamed(const SystemModel& model, const std::string& name) {
    const auto& phases = model.Phases();
    return std::any_of(phases.begin(), phases.end(),
                       [&](const auto& p) { return p->Name() == name; });
}

// Why the phase named `name` (the first of that name) is no candidate: a
// component that takes no part, no component at all, or components that are
// all parameters (a phase needs one on a shown axis).
SetUpProblemKind WhyNotSelectable(const SystemModel& model, const std::string& name) {
    // Only the first phase of that name is judged, because the loop returns inside it. A nonzero
    // coefficient on an axis with no slot settles the answer at once; otherwise the result
    // separates a phase with no nonzero coefficient from one whose components all lie on parameter
    // axes.
    for (const auto& phase : model.Phases()) {
        if (phase->Name() != name) continue;
        bool any_component = false;
        for (int i = 0; i < model.Dimension(); ++i) {
            if (phase->Coefficients()[i] == 0) continue;
            any_component = true;
            if (model.Axes()[i]->Slot() == kNoSlot) return SetUpProblemKind::PhaseNotSelectable;
        }
        return any_component ? SetUpProblemKind::PhaseOnParametersOnly
                             : SetUpProblemKind::PhaseWithoutComponents;
    }
    return SetUpProblemKind::NoSuchPhase;
}

// The check marks of the phase list: the default ones, or the named phases.
Problem PhaseFlags(const SystemModel& model, const DiagramChoices& c, std::vector<bool>& flags) {
    // Without a phase list the default marks apply; with one, only the named phases are checked,
    // and each name must match at least one candidate row.
    if (!c.Phases) {
        flags = DefaultPhaseFlags(model);
        return std::nullopt;
    }
    const std::vector<int>& candidates = model.PhaseCandidates();
    flags.assign(candidates.size(), false);
    for (const std::string& name : *c.Phases) {
        if (!HasPhaseNamed(model, name)) return About(SetUpProblemKind::NoSuchPhase, name);
        bool selectable = false;
        for (std::size_t row = 0; row < flags.size(); ++row) {
            if (model.Phases()[candidates[row]]->Name() != name) continue;
            flags[row] = selectable = true;
        }
        // The name exists, but no candidate row carries it.
        if (!selectable) return About(WhyNotSelectable(model, name), name);
    }
    return std::nullopt;
}

Problem ApplyPhases(SystemModel& model, const DiagramChoices& c) {
    std::vector<bool> flags;
    if (auto problem = PhaseFlags(model, c, flags)) return problem;
    model.RebuildCalcList(flags);
    return std::nullopt;
}

// The four factors of X, Y, Z and W of a cut plane given with one factor per
// axis in use; nothing when its count fits neither.
std::optional<std::array<double, 4>> CutFactorsOfSlots(const SystemModel& model,
                                                       const CutPlaneChoice& cut) {
    // Four factors are taken as X, Y, Z and W as they stand. Otherwise they fill the used slots in
    // order: with X, Y and W in use and factors (1, 2, 3), X gets 1, Y gets 2, W gets 3 and Z
    // stays 0. Too few or too many factors for the used slots give nothing.
    if (cut.FactorCount == kDisplaySlots) return cut.Coefficients;
    std::array<double, 4> factors{};
    int given = 0;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        if (!model.IsDisplaySlotUsed(slot)) continue;
        if (given == cut.FactorCount) return std::nullopt;
        factors[slot] = cut.Coefficients[given++];
    }
    if (given != cut.FactorCount) return std::nullopt;
    return factors;
}

// Each `cut` is a copy, so the reordered factors replace its coefficients without touching the
// choices. Planes added before a failing plane stay in the model.
Problem ApplyCutPlanes(SystemModel& model, const DiagramChoices& c) {
    for (std::size_t n = 0; n < c.Cuts.size(); ++n) {
        CutPlaneChoice cut = c.Cuts[n];
        const std::string what = "cut plane " + std::to_string(n + 1);
        const auto factors = CutFactorsOfSlots(model, cut);
        if (!factors) return About(SetUpProblemKind::CutFactorCount, what);
        cut.Coefficients = *factors;
        for (double factor : cut.Coefficients) {
            if (auto problem = OutOfRange(Quantity::CutFactor, factor, what)) return problem;
        }
        if (auto problem = OutOfRange(Quantity::CutConstant, cut.Constant, what)) return problem;
        if (model.CutPlaneCount() == 2) return About(SetUpProblemKind::NoFreeCutPlaneSlot);
        if (auto refusal = model.AddCutPlane(cut.Coefficients, cut.Constant)) {
            return Refused(*refusal);
        }
    }
    return std::nullopt;
}

// Applies `action` to every phase named `name` (a table may repeat a name).
template <typename Action>
Problem ForEachPhaseNamed(SystemModel& model, const std::string& name, Action action) {
    if (!HasPhaseNamed(model, name)) return About(SetUpProblemKind::NoSuchPhase, name);
    for (int p = 0; p < static_cast<int>(model.Phases().size()); ++p) {
        if (model.Phases()[p]->Name() == name) action(model.PhaseAt(p));
    }
    return std::nullopt;
}

Problem ApplyPhaseSettings(SystemModel& model, const DiagramChoices& c) {
    for (const auto& [name, value] : c.LogA) {
        const double log_a = value;
        // The name and the range are checked before any phase changes, so a refused value leaves
        // every phase of that name as it was.
        if (!HasPhaseNamed(model, name)) return About(SetUpProblemKind::NoSuchPhase, name);
        if (auto problem = OutOfRange(Quantity::LogA, log_a, "log a of phase '" + name + "'")) {
            return problem;
        }
        if (auto p = ForEachPhaseNamed(model, name, [log_a](Phase& ph) { ph.SetLogA(log_a); })) {
            return p;
        }
    }
    for (const std::string& name : c.AlwaysShow) {
        if (auto p = ForEachPhaseNamed(model, name, [](Phase& ph) { ph.SetAlwaysShow(true); })) {
            return p;
        }
    }
    for (const std::string& name : c.Exclude) {
        if (auto p =
                ForEachPhaseNamed(model, name, [](Phase& ph) { ph.SetExcludeFromCalc(true); })) {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace

// Refused and ValueOutOfRange reuse the model's English message; every other kind builds its
// wording here around Name.
std::string SetUpProblem::Text() const {
    switch (Kind) {
        case SetUpProblemKind::Refused: return Message.English();
        case SetUpProblemKind::NoTemperatureData:
            return "a temperature axis needs temperature-dependent data (Tvariability 1 or 2)";
        case SetUpProblemKind::TemperatureWithAxis:
            return "the temperature is an axis; set it as a parameter";
        case SetUpProblemKind::NegativeTemperature: return "the temperature cannot be below 0 K";
        case SetUpProblemKind::NoSuchAxis: return "no axis '" + Name + "'";
        case SetUpProblemKind::NoSuchParameter: return "no parameter '" + Name + "'";
        case SetUpProblemKind::NoSuchPhase: return "no phase '" + Name + "'";
        case SetUpProblemKind::PhaseNotSelectable:
            return "phase '" + Name +
                   "' cannot be included: it has a component that is neither shown nor a "
                   "parameter";
        case SetUpProblemKind::PhaseWithoutComponents:
            return "phase '" + Name +
                   "' cannot be included: every one of its composition coefficients is 0";
        case SetUpProblemKind::PhaseOnParametersOnly:
            return "phase '" + Name +
                   "' cannot be included: none of its components is shown on an axis (they "
                   "are all parameters)";
        case SetUpProblemKind::ValueOutOfRange: return Name + ": " + Message.English();
        case SetUpProblemKind::NoFreeCutPlaneSlot:
            return "no cut-plane slot is free (axes without a Z or projection axis take them)";
        case SetUpProblemKind::CutFactorCount:
            return Name + " needs four factors or one for each axis in use";
    }
    return {};
}

// Only the kinds listed here return false; every other kind returns true.
bool SetUpProblem::IsUnknownName() const {
    switch (Kind) {
        case SetUpProblemKind::Refused:
        case SetUpProblemKind::PhaseNotSelectable:
        case SetUpProblemKind::PhaseWithoutComponents:
        case SetUpProblemKind::PhaseOnParametersOnly:
        case SetUpProblemKind::NoFreeCutPlaneSlot:
        case SetUpProblemKind::CutFactorCount:
        case SetUpProblemKind::ValueOutOfRange: return false;
        default: return true;
    }
}

// All candidates start checked. When W shows an axis that is not the model's last one, phases
// without that component are unchecked: with W on axis 2, a phase whose coefficient at index 2 is
// 0 is left out.
std::vector<bool> DefaultPhaseFlags(const SystemModel& model) {
    const std::vector<int>& candidates = model.PhaseCandidates();
    std::vector<bool> flags(candidates.size(), true);
    const int w = model.DisplayAxisIndex(kSlotW);
    const bool composition_w = w != kNoAxis && w + 1 != model.AxisCount();
    for (std::size_t row = 0; row < flags.size(); ++row) {
        if (composition_w && model.Phases()[candidates[row]]->Coefficients()[w] == 0) {
            flags[row] = false;
        }
    }
    return flags;
}

// Current and display labels are tried first, then the previous labels of converted axes, then a
// number counted from 1. With Dimension 3 and a temperature axis, count is 4 and "4" gives index
// 3.
std::optional<int> LabelledAxis(const SystemModel& model, const std::string& name) {
    const int count = model.Dimension() + (model.HasTemperatureAxis() ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const Axis& axis = *model.Axes()[i];
        if (axis.Label() == name || axis.DisplayLabel() == name) return i;
    }
    for (int i : model.ConvertedAxes()) {
        if (i < count && model.Axes()[i]->PreviousLabel() == name) return i;
    }
    const auto number = ParseStrictInteger(name);
    if (number && *number >= 1 && *number <= count) return *number - 1;
    return std::nullopt;
}

// The limit planes of the calculation list were named after the old label
// when the list was built ("mu(Fe) lower limit"), so they take the new one
// too, as they do after the axis type conversion dialog, which renames before
// the list is built.
void RelabelAxis(SystemModel& model, int index, const std::string& text) {
    Axis& axis = model.AxisAt(index);
    const std::string old_label = axis.Label();
    axis.SetDisplayLabel(text);
    // An unchanged label leaves the plane names alone. Only the limit planes of slots that show
    // this axis, and only those already in the calculation list, get the new label in place of the
    // old prefix.
    if (axis.Label() == old_label) return;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        if (model.DisplayAxisIndex(slot) != index) continue;
        for (int entry : {LowerLimitSlot(slot), UpperLimitSlot(slot)}) {
            if (entry >= model.CalcListSize()) continue;
            AuxiliaryPlane& plane = model.CalcListAt(entry);
            if (plane.Name().starts_with(old_label)) {
                plane.SetName(axis.Label() + plane.Name().substr(old_label.size()));
            }
        }
    }
}

std::optional<SetUpProblem> ApplyDiagramChoices(SystemModel& model, const DiagramChoices& c) {
    using Step = Problem (*)(SystemModel&, const DiagramChoices&);
    // The order matters: ApplyTemperature refuses a value once the first step has put temperature
    // on an axis, the phase marks read the axis slots set by the display and parameter steps, and
    // the cut factors go to the slots those steps left in use.
    for (Step step : {ApplyTemperatureAxis, ApplyDisplayAxes, ApplyParameters, ApplyTemperature,
                      ApplyPhases, ApplyCutPlanes, ApplyPhaseSettings}) {
        if (auto problem = step(model, c)) return problem;
    }
    return std::nullopt;
}

}  // namespace molvex
