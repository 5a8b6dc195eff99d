// The calculation list: two cut-plane slots, eight limit planes that bound the
// potential space to the axis ranges, and the selected phases. Clipping to the
// axis limits is not a drawing step: the limit planes are ordinary entries, so
// regions end where they meet them.
#include <algorithm>
#include <string>

#include "core/equilibrium.h"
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
constexpr double kAxisSettingsMargin = 1e-12;
// The range of a cut plane's constant when every box corner gives the same value.
constexpr double kFlatCutRange = 15;

constexpr int LowerLimitSlot(int displaySlot) {
    return 8 - 2 * displaySlot;
}
constexpr int UpperLimitSlot(int displaySlot) {
    return 9 - 2 * displaySlot;
}

bool AllZero(const std::array<double, 4>& coefficients) {
    return std::all_of(coefficients.begin(), coefficients.end(), [](double c) { return c == 0; });
}

// A phase's coefficient on axis `axis` of pAxis. The temperature axis (index
// Dimension) has no composition coefficient; its energy coefficient comes from
// the phase's entropy or enthalpy, so it reads as 0 here.
double CoefficientOn(const TMolvexSystem& system, const TPhase& phase, int axis) {
    return axis >= 0 && axis < system.Dimension ? phase.Coef[axis] : 0;
}

std::array<double, 4> DisplayCoefficients(const TMolvexSystem& system, const TPhase& phase) {
    std::array<double, 4> coef{};
    for (int slot = 0; slot < 4; ++slot) {
        coef[slot] = CoefficientOn(system, phase, system.DispAxisIndex[slot]);
    }
    return coef;
}

}  // namespace

bool TMolvexSystem::RebuildCalcList(const std::vector<bool>& flags) {
    // Without display axes (SetDisplayAxes not yet run) there is no box to bound.
    if (flags.size() != PhaseListIndex.size() || DispAxis[slotX] == nullptr) return false;
    pDiaChemPhase.clear();
    pCalcPhase.clear();
    for (const auto& plane : AuxPlane) pCalcPhase.push_back(plane.get());
    for (std::size_t row = 0; row < flags.size(); ++row) {
        if (!flags[row]) continue;
        TPhase* phase = pChemPhase[PhaseListIndex[row]].get();
        pDiaChemPhase.push_back(phase);
        pCalcPhase.push_back(phase);
        phase->Kind = pkChemical;
        phase->DispCoef = DisplayCoefficients(*this, *phase);
        for (std::size_t j = 0; j < pParamAxis.size(); ++j) {
            phase->ParamCoef[j] = CoefficientOn(*this, *phase, ParamAxisIndex[j]);
        }
    }
    SegmentOrder.assign(pDiaChemPhase.size(), 0);
    CalcPhaseCount = static_cast<int>(pCalcPhase.size());
    UserCutPlaneCount = 0;
    CutPlaneCount = 0;
    if (DispAxisIndex[slotZ] == -1) AddFixedPlane({0, 0, 1, 0}, 0);
    if (DispAxisIndex[slotW] == -1) AddFixedPlane({0, 0, 0, 1}, 0);

    const bool hasZ = DispAxisIndex[slotZ] != -1;
    const bool hasW = DispAxisIndex[slotW] != -1;
    auto setLimit = [this](int slot, int kind, int axisSlot, double coefficient,
                           const std::string& label, const char* suffix, double constant) {
        TPhase& plane = *AuxPlane[slot];
        plane.Kind = kind;
        plane.DispEnergyCoef = {};
        plane.DispEnergyCoef[axisSlot] = coefficient;
        plane.Name = label + suffix;
        plane.SetConstTerm(constant);
    };
    const std::string wLabel = hasW ? DispAxis[slotW]->Label : "W axis";
    const std::string zLabel = hasZ ? DispAxis[slotZ]->Label : "Z axis";
    const TAxis& z = *DispAxis[slotZ];
    const TAxis& y = *DispAxis[slotY];
    const TAxis& x = *DispAxis[slotX];
    setLimit(2, pkLowerLimit, slotW, -1, wLabel, " lower limit", kFarLimit);
    setLimit(3, pkUpperLimit, slotW, 1, wLabel, " upper limit", kFarLimit);
    setLimit(4, pkLowerLimit, slotZ, -1, zLabel, " lower limit",
             hasZ ? kZMargin - z.LowerLimit : kFarLimit);
    setLimit(5, pkUpperLimit, slotZ, 1, zLabel, " upper limit",
             hasZ ? kZMargin + z.UpperLimit : kFarLimit);
    setLimit(6, pkLowerLimit, slotY, -1, y.Label, " lower limit", kYMargin - y.LowerLimit);
    setLimit(7, pkUpperLimit, slotY, 1, y.Label, " upper limit", kYMargin + y.UpperLimit);
    setLimit(8, pkLowerLimit, slotX, -1, x.Label, " lower limit", kXMargin - x.LowerLimit);
    setLimit(9, pkUpperLimit, slotX, 1, x.Label, " upper limit", kXMargin + x.UpperLimit);

    CalcListChanged = false;
    ConditionsChanged = EnergiesChanged = LayoutChanged = AnglesChanged = true;
    OrderChanged = ProjectionChanged = ColorsChanged = true;
    return true;
}

bool TMolvexSystem::AddFixedPlane(const std::array<double, 4>& coefficients, double constant) {
    if (CutPlaneCount == 2 || AllZero(coefficients)) return false;
    TPhase& plane = *AuxPlane[kFirstCutSlot - CutPlaneCount];
    plane.Kind = pkFixedPlane;
    plane.DispEnergyCoef = coefficients;
    plane.ConstTerm = constant;
    ++CutPlaneCount;
    EnergiesChanged = true;
    return true;
}

bool TMolvexSystem::AddCutPlane(const std::array<double, 4>& coefficients, double constant) {
    if (CutPlaneCount == 2 || AllZero(coefficients)) return false;
    TPhase& plane = *AuxPlane[kFirstCutSlot - CutPlaneCount];
    plane.Kind = pkUserCutPlane;
    plane.DispEnergyCoef = coefficients;
    plane.ConstTerm = constant;
    // The constant's trackbar spans the plane's values at the box corners (the
    // W coefficient plays no part) and the constant itself.
    double lowest = constant, highest = constant;
    for (double cx : {DispAxis[slotX]->LowerLimit, DispAxis[slotX]->UpperLimit}) {
        for (double cy : {DispAxis[slotY]->LowerLimit, DispAxis[slotY]->UpperLimit}) {
            for (double cz : {DispAxis[slotZ]->LowerLimit, DispAxis[slotZ]->UpperLimit}) {
                const double v = coefficients[0] * cx + coefficients[1] * cy + coefficients[2] * cz;
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
        }
    }
    if (lowest == highest) {
        lowest = constant - kFlatCutRange;
        highest = constant + kFlatCutRange;
    }
    plane.LogALowerLimit = lowest;
    plane.LogAUpperLimit = highest;
    ++CutPlaneCount;
    ++UserCutPlaneCount;
    EnergiesChanged = true;
    return true;
}

bool TMolvexSystem::DeleteCutPlane(int index) {
    if (index < 0 || UserCutPlaneCount < index + 1) return false;
    if (UserCutPlaneCount == 2 && index == 0) {
        // The second user plane becomes the first.
        const TPhase& second = *AuxPlane[kSecondCutSlot];
        TPhase& first = *AuxPlane[kFirstCutSlot];
        first.DispEnergyCoef = second.DispEnergyCoef;
        first.ConstTerm = second.ConstTerm;
        first.LogALowerLimit = second.LogALowerLimit;
        first.LogAUpperLimit = second.LogAUpperLimit;
    }
    --CutPlaneCount;
    --UserCutPlaneCount;
    EnergiesChanged = true;
    return true;
}

TPhase* TMolvexSystem::UserCutPlane(int i) const {
    if (UserCutPlaneCount != 1 && UserCutPlaneCount != 2) return nullptr;
    const int slot = UserCutPlaneCount - CutPlaneCount - i + 1;
    if (slot < kSecondCutSlot || slot > kFirstCutSlot) return nullptr;
    return AuxPlane[slot].get();
}

bool TMolvexSystem::SetAxisTypeAndLimits(int slot, int type, double lower, double upper) {
    if (slot < slotX || slot > slotW) return false;
    if (TAxisMode == atTemperature && (type == atLogA || type == atMinusLogA)) return false;
    if (TAxisMode == atInverseTemperature &&
        (type == atEnergyKJ || type == atPotentialV || type == atEnergyEV)) {
        return false;
    }
    if (!(upper > lower)) return false;
    TAxis& axis = *DispAxis[slot];
    // User cut planes keep their place in energy terms when the unit changes.
    if (axis.AxisType != atTemperature && axis.AxisType != atInverseTemperature) {
        const double ratio = UnitFactor(type) / UnitFactor(axis.AxisType);
        for (int i = 0; i < UserCutPlaneCount; ++i) UserCutPlane(i)->DispEnergyCoef[slot] *= ratio;
    }
    axis.AxisType = type;
    if (slot <= slotZ) {
        axis.LowerLimit = lower;
        AuxPlane[LowerLimitSlot(slot)]->SetConstTerm(kAxisSettingsMargin - lower);
        axis.UpperLimit = upper;
        AuxPlane[UpperLimitSlot(slot)]->SetConstTerm(kAxisSettingsMargin + upper);
    }
    ProjectionChanged = EnergiesChanged = ConditionsChanged = true;
    return true;
}

}  // namespace molvex
