#include "core/stage_pipeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/system_model.h"

namespace molvex {

namespace {

template <std::size_t N>
bool AllFinite(const std::array<double, N>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Energies beyond this (kJ/mol) are far beyond any chemistry, and near
// enough to the largest double that the search's sums and products of them
// would overflow.
constexpr double kLargestEnergy = 1e300;

// The first entry of the calculation list whose plane (its energy
// coefficients on the display axes and its constant term, shifted as the
// search takes it) is not a finite number, or whose energy somewhere in the
// box of the display axes' limits is larger than kLargestEnergy.
const Phase* UncomputablePlane(const SystemModel& s) {
    std::array<double, kDisplaySlots> reach{};  // the largest coordinate in the box
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        if (!s.HasDisplayAxes()) break;
        const Axis& axis = s.DisplayAxis(slot);
        reach[slot] = std::max(std::fabs(axis.LowerLimit()), std::fabs(axis.UpperLimit()));
    }
    for (const Phase* entry : s.CalcList()) {
        double energy = std::fabs(entry->ShiftedConstTerm());
        for (int slot = 0; slot < kDisplaySlots; ++slot) {
            // Inside the box an axis without a coefficient adds nothing,
            // however far it reaches.
            const double coefficient = entry->DisplayEnergyCoefficients()[slot];
            if (coefficient != 0) energy += std::fabs(coefficient) * reach[slot];
        }
        if (!(energy <= kLargestEnergy)) return entry;
    }
    return nullptr;
}

std::string JoinNames(const std::array<Phase*, 4>& entries) {
    std::string names;
    for (const Phase* entry : entries) {
        if (entry == nullptr) continue;
        names += (names.empty() ? "" : ", ") + entry->Name();
    }
    return names;
}

// The set-up a model fresh from the table gets until the axis page has made
// its choices: X the first axis, Y the second, Z the third when there is one,
// no projection axis, no parameters, every selectable phase.
bool UpdateSetUpStages(SystemModel& s) {
    if (s.Stages().AxesChanged) s.SetTemperatureAxisMode(TemperatureAxisMode::None);
    if (s.Stages().TemperatureAxisModeChanged) {
        if (s.Dimension() < 2) return false;
        const std::array<int, kDisplaySlots> axes = DefaultDisplayAxes(s);
        if (s.SetDisplayAxes(axes[kSlotX], axes[kSlotY], axes[kSlotZ], axes[kSlotW])) return false;
    }
    if (s.Stages().ParameterListChanged) s.UpdateParameterCandidates();
    if (s.Stages().DisplayAxesChanged &&
        s.SetParameterAxes(std::vector<bool>(s.ParameterCandidates().size(), false))) {
        return false;
    }
    if (s.Stages().PhasesChanged) s.UpdatePhaseCandidates();
    if (s.Stages().CalcListChanged &&
        !s.RebuildCalcList(std::vector<bool>(s.PhaseCandidates().size(), true))) {
        return false;
    }
    return true;
}

}  // namespace

bool UpdateModelStages(SystemModel& s) {
    if (!UpdateSetUpStages(s)) return false;
    if (s.Stages().ConditionsChanged) s.UpdatePhaseEnergies();
    if (s.Stages().LayoutChanged) s.UpdateLayout();
    if (s.Stages().AnglesChanged) s.UpdateAngles();
    if ((s.Stages().EnergiesChanged || s.Stages().RetryPass) && UncomputablePlane(s) != nullptr) {
        // Nothing can be computed from a plane that is no number, and no
        // diagram of earlier settings may stand for these.
        s.ClearEquilibria();
    } else {
        if (s.Stages().EnergiesChanged) s.ComputeEquilibria();
        if (s.Stages().RetryPass && !s.ComputationCancelled()) s.ComputeEquilibria();
    }
    if (s.ComputationCancelled()) return false;
    if (s.Stages().ProjectionChanged) s.UpdateProjection();
    if (s.Stages().OrderChanged) s.UpdateDrawOrder();
    if (s.Stages().ColorsChanged) s.UpdatePhaseColors();
    return true;
}

std::optional<UserMessage> NonFiniteResult(const SystemModel& s) {
    if (const Phase* entry = UncomputablePlane(s)) {
        return UserMessage{MessageKind::Warning, msg::kNonFinitePlane, {entry->Name()}};
    }
    for (const auto& point : s.Points()) {
        if (!AllFinite(std::array{point->X, point->Y, point->Z, point->W})) {
            return UserMessage{
                MessageKind::Warning, msg::kNonFiniteEquilibrium, {JoinNames(point->Entries)}};
        }
    }
    // Planes and label positions are averages and normals of the points: a
    // point that is a number can still give a sum or a product that is not.
    for (const auto& plane : s.Planes()) {
        if (!AllFinite(plane->Center) || !AllFinite(plane->Normal)) {
            const std::array<Phase*, 4> entries{plane->Entries[0], plane->Entries[1], nullptr,
                                                nullptr};
            return UserMessage{
                MessageKind::Warning, msg::kNonFiniteEquilibrium, {JoinNames(entries)}};
        }
    }
    for (const Phase* entry : s.CalcList()) {
        if (!entry->Points().empty() && !AllFinite(entry->LabelPosition())) {
            return UserMessage{MessageKind::Warning, msg::kNonFiniteEquilibrium, {entry->Name()}};
        }
    }
    return std::nullopt;
}

namespace {

// A message of several lines on one: CR LF becomes a space.
std::string OneLine(std::string text) {
    for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;)
        text.replace(pos, 2, " ");
    return text;
}

}  // namespace

std::string ComputeProblem::Text() const {
    switch (What) {
        case Kind::NotSetUp: return "the diagram cannot be set up with these choices";
        case Kind::Overflow: return "the computation overflowed: " + OneLine(Overflow.English());
        case Kind::PersistentTie:
            return "phases of equal energy kept the computation from finishing";
    }
    return {};
}

std::optional<ComputeProblem> ComputeToTheEnd(SystemModel& s) {
    // Each update computes twice at most; a tie that survives new shifts that
    // often is left to the user rather than listed half-finished.
    constexpr int kUpdates = 3;
    for (int update = 0; update < kUpdates; ++update) {
        if (!UpdateModelStages(s)) return ComputeProblem{ComputeProblem::Kind::NotSetUp, {}};
        // An overflow is its own condition, not a tie between phases.
        if (auto overflow = NonFiniteResult(s)) {
            return ComputeProblem{ComputeProblem::Kind::Overflow, std::move(*overflow)};
        }
        if (!s.Stages().RetryPass && !s.Stages().EnergiesChanged) return std::nullopt;
    }
    return ComputeProblem{ComputeProblem::Kind::PersistentTie, {}};
}

}  // namespace molvex
