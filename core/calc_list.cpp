// The calculation list: two cut-plane slots, eight limit planes that bound the
// potential space to the axis ranges, and the selected phases. Clipping to the
// axis limits is not a drawing step: the limit planes are ordinary entries, so
// regions end where they meet them.
#include <algorithm>
#include <string>
#include <utility>

#include "core/computed_diagram.h"
#include "core/equilibrium.h"
#include "core/magnitudes.h"
#include "core/messages.h"
#include "core/system_model.h"

namespace molvex {

namespace {

// The W limit planes, and the Z ones without a Z axis, lie this far out.
constexpr double kFarLimit = 100000;
// Margins that keep the limit planes of X, Y and Z apart from phase planes
// through the box's faces; the axis settings later use the smallest for all.
constexpr double kZMargin = 1e-12;
constexpr double kYMargin = 3e-12;
constexpr double kXMargin = 2e-12;
// SetAxisTypeAndLimits gives both limit planes of whichever of X, Y and Z it sets this one margin.
// After an axis edit the separate per-axis margins set here no longer apply to that axis.
constexpr double kAxisSettingsMargin = 1e-12;
// The range of a cut plane's constant when every box corner gives the same value.
constexpr double kFlatCutRange = 15;

// The comparison is exact. A coefficient as small as 1e-300 already makes the array count as not
// all zero.
bool AllZero(const std::array<double, 4>& coefficients) {
    return std::all_of(coefficients.begin(), coefficients.end(), [](double c) { return c == 0; });
}

// A phase's coefficient on axis `axis` of the axis list. The temperature axis
// (the last) has no composition coefficient; its energy coefficient comes from
// the phase's entropy or enthalpy, so it reads as 0 here.
double CoefficientOn(const SystemModel& system, const Phase& phase, int axis) {
    // An index below 0, or at or past Dimension(), reads as 0 instead of reaching past the
    // coefficient list.
    return axis >= 0 && axis < system.Dimension() ? phase.Coefficients()[axis] : 0;
}

// The result is indexed by display slot, the same order the fixed and cut plane arrays use (Z at
// index 2, W at 3). Each slot's value comes from the axis that DisplayAxisIndex maps it to.
std::array<double, 4> DisplayCoefficients(const SystemModel& system, const Phase& phase) {
    std::array<double, 4> coef{};
    for (int slot = 0; slot < 4; ++slot) {
        coef[slot] = CoefficientOn(system, phase, system.DisplayAxisIndex(slot));
    }
    return coef;
}

}  // namespace

// Rebuilds the entry list from one flag per candidate row: first all auxiliary slots, then each
// flagged phase in row order with its coefficients. It returns false and changes nothing when the
// flag count is wrong or no X axis is set. Both cut plane counts restart at zero, which drops any
// user cut planes. The limit planes are then set from the axis ranges.
bool SystemModel::RebuildCalcList(const std::vector<bool>& flags) {
    // Without display axes (SetDisplayAxes not yet run) there is no box to bound.
    if (flags.size() != phase_candidates_.size() || display_axes_[kSlotX] == nullptr) return false;
    diagram_phases_.clear();
    calc_list_.clear();
    for (const auto& plane : auxiliary_planes_) calc_list_.push_back(plane.get());
    for (std::size_t row = 0; row < flags.size(); ++row) {
        if (!flags[row]) continue;
        Phase* phase = phases_[phase_candidates_[row]].get();
        diagram_phases_.push_back(phase);
        calc_list_.push_back(phase);
        phase->kind_ = EntryKind::Chemical;
        phase->display_coefficients_ = DisplayCoefficients(*this, *phase);
        // parameter_coefficients_ is written by index, so it must already have room for one value
        // per parameter axis.
        for (std::size_t j = 0; j < parameter_axes_.size(); ++j) {
            phase->parameter_coefficients_[j] =
                CoefficientOn(*this, *phase, parameter_axis_indexes_[j]);
        }
    }
    // Reference lines get the new coefficients too, though they are not put in the calculation
    // list.
    for (const auto& line : reference_lines_) {
        line->display_coefficients_ = DisplayCoefficients(*this, *line);
        for (std::size_t j = 0; j < parameter_axes_.size(); ++j) {
            line->parameter_coefficients_[j] =
                CoefficientOn(*this, *line, parameter_axis_indexes_[j]);
        }
    }
    result_->SegmentOrder.assign(diagram_phases_.size(), 0);
    user_cut_plane_count_ = 0;
    cut_plane_count_ = 0;
    // Without a Z axis, the plane with only the Z coefficient 1 and constant 0 takes the first cut
    // slot, and without a W axis the W plane takes the next. With neither axis both slots are
    // filled, so AddCutPlane then refuses every user plane.
    if (display_axis_index_[kSlotZ] == kNoAxis) AddFixedPlane({0, 0, 1, 0}, 0);
    if (display_axis_index_[kSlotW] == kNoAxis) AddFixedPlane({0, 0, 0, 1}, 0);

    const bool has_z = display_axis_index_[kSlotZ] != kNoAxis;
    const bool has_w = display_axis_index_[kSlotW] != kNoAxis;
    // Clears all four coefficients and sets only this slot's coefficient: -1 for a lower limit, +1
    // for an upper. For example, Y limits of -14 and 0 give constants 3e-12 + 14 and 3e-12.
    auto set_limit = [this](int slot, EntryKind kind, int axis_slot, double coefficient,
                            const std::string& label, const char* suffix, double constant) {
        AuxiliaryPlane& plane = *auxiliary_planes_[slot];
        plane.kind_ = kind;
        plane.display_energy_coefficients_ = {};
        plane.display_energy_coefficients_[axis_slot] = coefficient;
        plane.name_ = label + suffix;
        plane.SetConstTerm(constant);
    };
    const std::string w_label = has_w ? display_axes_[kSlotW]->label_ : "W axis";
    const std::string z_label = has_z ? display_axes_[kSlotZ]->label_ : "Z axis";
    const Axis& z = *display_axes_[kSlotZ];
    const Axis& y = *display_axes_[kSlotY];
    const Axis& x = *display_axes_[kSlotX];
    // The W planes ignore the W axis range: both sit at kFarLimit, as the Z planes do when there
    // is no Z axis.
    set_limit(LowerLimitSlot(kSlotW), EntryKind::LowerLimit, kSlotW, -1, w_label, " lower limit",
              kFarLimit);
    set_limit(UpperLimitSlot(kSlotW), EntryKind::UpperLimit, kSlotW, 1, w_label, " upper limit",
              kFarLimit);
    set_limit(LowerLimitSlot(kSlotZ), EntryKind::LowerLimit, kSlotZ, -1, z_label, " lower limit",
              has_z ? kZMargin - z.lower_limit_ : kFarLimit);
    set_limit(UpperLimitSlot(kSlotZ), EntryKind::UpperLimit, kSlotZ, 1, z_label, " upper limit",
              has_z ? kZMargin + z.upper_limit_ : kFarLimit);
    set_limit(LowerLimitSlot(kSlotY), EntryKind::LowerLimit, kSlotY, -1, y.label_, " lower limit",
              kYMargin - y.lower_limit_);
    set_limit(UpperLimitSlot(kSlotY), EntryKind::UpperLimit, kSlotY, 1, y.label_, " upper limit",
              kYMargin + y.upper_limit_);
    set_limit(LowerLimitSlot(kSlotX), EntryKind::LowerLimit, kSlotX, -1, x.label_, " lower limit",
              kXMargin - x.lower_limit_);
    set_limit(UpperLimitSlot(kSlotX), EntryKind::UpperLimit, kSlotX, 1, x.label_, " upper limit",
              kXMargin + x.upper_limit_);

    stages_.CalcListChanged = false;
    stages_.ConditionsChanged = stages_.EnergiesChanged = stages_.LayoutChanged =
        stages_.AnglesChanged = true;
    stages_.OrderChanged = stages_.ProjectionChanged = stages_.ColorsChanged = true;
    Touch(Change::SetUp);
    return true;
}

// Fixed planes fill the cut slots downward from kFirstCutSlot. Unlike a user plane, a fixed plane
// adds nothing to user_cut_plane_count_, gets no trackbar range and calls no Touch.
bool SystemModel::AddFixedPlane(const std::array<double, 4>& coefficients, double constant) {
    if (cut_plane_count_ == 2 || AllZero(coefficients)) return false;
    AuxiliaryPlane& plane = *auxiliary_planes_[kFirstCutSlot - cut_plane_count_];
    plane.kind_ = EntryKind::FixedPlane;
    plane.display_energy_coefficients_ = coefficients;
    plane.const_term_ = constant;
    ++cut_plane_count_;
    stages_.EnergiesChanged = true;
    return true;
}

// Both slots may be taken by user planes or fixed ones; either way the result is a warning.
// All-zero factors give an error instead. Otherwise the plane takes the next slot down, as
// AddFixedPlane does.
Refusal SystemModel::AddCutPlane(const std::array<double, 4>& coefficients, double constant) {
    if (cut_plane_count_ == 2)
        return UserMessage{MessageKind::Warning, msg::kNoFreeCutPlaneSlot, {}};
    if (AllZero(coefficients))
        return UserMessage{MessageKind::Error, msg::kCannotSetAllFactorsZero, {}};
    AuxiliaryPlane& plane = *auxiliary_planes_[kFirstCutSlot - cut_plane_count_];
    plane.kind_ = EntryKind::UserCutPlane;
    plane.display_energy_coefficients_ = coefficients;
    plane.const_term_ = constant;
    // The constant's trackbar spans the plane's values at the box corners (the
    // W coefficient plays no part) and the constant itself.
    double lowest = constant, highest = constant;
    // Example: with X, Y and Z each from 0 to 1, coefficients 1, 1, 0 and constant 0.5 give corner
    // values 0, 1, 1 and 2, so the range runs from 0 to 2.
    for (double cx : {display_axes_[kSlotX]->lower_limit_, display_axes_[kSlotX]->upper_limit_}) {
        for (double cy :
             {display_axes_[kSlotY]->lower_limit_, display_axes_[kSlotY]->upper_limit_}) {
            for (double cz :
                 {display_axes_[kSlotZ]->lower_limit_, display_axes_[kSlotZ]->upper_limit_}) {
                const double v = coefficients[0] * cx + coefficients[1] * cy + coefficients[2] * cz;
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
        }
    }
    // The range collapses only when every corner value equals the constant. A W-only plane with
    // constant 0 is such a case and gets -15 to 15.
    if (lowest == highest) {
        lowest = constant - kFlatCutRange;
        highest = constant + kFlatCutRange;
    }
    plane.log_a_lower_limit_ = lowest;
    plane.log_a_upper_limit_ = highest;
    ++cut_plane_count_;
    ++user_cut_plane_count_;
    stages_.EnergiesChanged = true;
    Touch(Change::CutPlanes);
    return std::nullopt;
}

// The index counts user planes only. Deleting always frees the last occupied slot: when the first
// of two user planes is deleted, the second is copied into its slot first. With one fixed plane
// and one user plane, the user plane already sits last.
bool SystemModel::DeleteCutPlane(int index) {
    if (index < 0 || user_cut_plane_count_ < index + 1) return false;
    if (user_cut_plane_count_ == 2 && index == 0) {
        // The second user plane becomes the first.
        const Phase& second = *auxiliary_planes_[kSecondCutSlot];
        Phase& first = *auxiliary_planes_[kFirstCutSlot];
        first.display_energy_coefficients_ = second.display_energy_coefficients_;
        first.const_term_ = second.const_term_;
        first.log_a_lower_limit_ = second.log_a_lower_limit_;
        first.log_a_upper_limit_ = second.log_a_upper_limit_;
    }
    --cut_plane_count_;
    --user_cut_plane_count_;
    stages_.EnergiesChanged = true;
    Touch(Change::CutPlanes);
    return true;
}

// Limits are stored only for X, Y and Z, so for W the converted limits serve only the order check.
// Taking the min and max keeps lower below upper when the conversion reverses their order.
Refusal SystemModel::SetProjectionAxisType(AxisType type) {
    const Axis& axis = *display_axes_[kSlotW];
    const double from_lower = ConvertValue(axis.type_, type, axis.lower_limit_);
    const double from_upper = ConvertValue(axis.type_, type, axis.upper_limit_);
    return SetAxisTypeAndLimits(kSlotW, type, std::min(from_lower, from_upper),
                                std::max(from_lower, from_upper));
}

const AuxiliaryPlane* SystemModel::UserCutPlane(int i) const {
    if (user_cut_plane_count_ != 1 && user_cut_plane_count_ != 2) return nullptr;
    // Counts down past the fixed planes. With two user planes and none fixed, i = 0 gives slot 1
    // and i = 1 gives slot 0. With one fixed plane and one user plane, i = 0 gives slot 0.
    const int slot = user_cut_plane_count_ - cut_plane_count_ - i + 1;
    if (slot < kSecondCutSlot || slot > kFirstCutSlot) return nullptr;
    return auxiliary_planes_[slot].get();
}

AuxiliaryPlane* SystemModel::UserCutPlane(int i) {
    return const_cast<AuxiliaryPlane*>(std::as_const(*this).UserCutPlane(i));
}

// Checks run in this order: the slot, the type against the temperature mode, the magnitudes of X,
// Y and Z, then upper above lower, which also refuses a NaN. Nothing changes until every check has
// passed.
Refusal SystemModel::SetAxisTypeAndLimits(int slot, AxisType type, double lower, double upper) {
    if (slot < kSlotX || slot > kSlotW)
        return UserMessage{MessageKind::Error, msg::kSetUpOutOfDate};
    if (!IsTypeAllowedWithTemperatureMode(type))
        return UserMessage{MessageKind::Error, msg::kAxisTypeWithTemperatureAxis};
    if (slot <= kSlotZ) {
        const Quantity quantity = QuantityOfAxis(type);
        if (auto refusal = CheckMagnitude(quantity, lower)) return refusal;
        if (auto refusal = CheckMagnitude(quantity, upper)) return refusal;
    }
    if (!(upper > lower)) return UserMessage{MessageKind::Error, msg::kLimitsContradict};
    Axis& axis = *display_axes_[slot];
    // User cut planes keep their place in energy terms when the unit changes.
    if (axis.type_ != AxisType::Temperature && axis.type_ != AxisType::InverseTemperature) {
        // The old type is read before it is replaced below. Each user plane's coefficient on this
        // slot is scaled by the new factor over the old one, so with a new factor twice the old,
        // 0.5 becomes 1.
        const double ratio = UnitFactor(type) / UnitFactor(axis.type_);
        for (int i = 0; i < user_cut_plane_count_; ++i)
            UserCutPlane(i)->display_energy_coefficients_[slot] *= ratio;
    }
    axis.type_ = type;
    if (slot <= kSlotZ) {
        axis.lower_limit_ = lower;
        // The limit planes of X and Y lose the separate margins RebuildCalcList gave them.
        auxiliary_planes_[LowerLimitSlot(slot)]->SetConstTerm(kAxisSettingsMargin - lower);
        axis.upper_limit_ = upper;
        auxiliary_planes_[UpperLimitSlot(slot)]->SetConstTerm(kAxisSettingsMargin + upper);
    }
    stages_.ProjectionChanged = stages_.EnergiesChanged = stages_.ConditionsChanged = true;
    Touch(Change::DisplayAxes);
    return std::nullopt;
}

bool SystemModel::IsTypeAllowedWithTemperatureMode(AxisType type) const {
    switch (temperature_mode_) {
        case TemperatureAxisMode::None: return true;
        case TemperatureAxisMode::Temperature:
            return type != AxisType::LogA && type != AxisType::MinusLogA;
        case TemperatureAxisMode::InverseTemperature:
            return type != AxisType::EnergyKJ && type != AxisType::PotentialV &&
                   type != AxisType::EnergyEV;
    }
    // This is reached only by a mode value outside the three named ones.
    return true;
}

}  // namespace molvex
