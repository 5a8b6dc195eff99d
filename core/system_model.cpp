#include "core/system_model.h"

#include <algorithm>

#include "core/random_source.h"

namespace molvex {

// ---------------------------------------------------------------- TAxis

TAxis::TAxis(TMolvexSystem* system) : System(system) {}

void TAxis::UpdateDefaultValue() {
    switch (AxisType) {
        case atEnergyKJ:
        case atLogA:
        case atEnergyEV:
        case atTemperature: Value = LowerLimit; break;
        case atMinusLogA:
        case atInverseTemperature: Value = UpperLimit; break;
        case atPotentialV: Value = (LowerLimit + UpperLimit) * 0.5; break;
        default: break;
    }
}

void TAxis::SetValue(double x) {
    LowerLimit = std::min(LowerLimit, x);
    UpperLimit = std::max(UpperLimit, x);
    Value = x;
    System->ConditionsChanged = true;
}

const std::string& TAxis::GetDisplayLabel() const { return ShowInverse ? InverseLabel : Label; }

void TAxis::SetDisplayLabel(const std::string& text) {
    (ShowInverse ? InverseLabel : Label) = text;
}

// ---------------------------------------------------------------- TPhase

TPhase::TPhase(TMolvexSystem* system)
    : System(system),
      Coef(system->Dimension, 0.0),
      ParamCoef(system->Dimension, 0.0),
      ParamEnergyCoef(system->Dimension, 0.0) {
    NewRandomShift();
}

void TPhase::SetEnergies(double newdG0, double newdH0, double newdS0) {
    dG0 = newdG0;
    dH0 = newdH0;
    dS0 = newdS0;
}

void TPhase::SetAlwaysShow(bool b) {
    if (b == AlwaysShow) return;
    AlwaysShow = b;
    System->EnergiesChanged = true;
}

void TPhase::SetExcludeFromCalc(bool b) {
    if (b == ExcludeFromCalc) return;
    ExcludeFromCalc = b;
    System->EnergiesChanged = true;
}

void TPhase::SetLogALowerLimit(double x) {
    LogALowerLimit = x == LogAUpperLimit ? LogAUpperLimit - 1 : x;
}

void TPhase::SetLogAUpperLimit(double x) {
    LogAUpperLimit = x == LogALowerLimit ? LogALowerLimit + 1 : x;
}

void TPhase::SetConstTerm(double x) {
    if (x == ConstTerm) return;
    ConstTerm = x;
    System->EnergiesChanged = true;
}

void TPhase::NewRandomShift() { RandomShift = System->NextUniform() * 2 - 1; }

// ---------------------------------------------------------------- TMolvexSystem

TMolvexSystem::TMolvexSystem(int dimension, double t) : Random(ClockSeed()) {
    FileT = std::max(t, 0.0);
    SetT(FileT);
    TMin = FileT;
    TMax = FileT + 500;
    Dimension = dimension;
    NumAxes = Dimension + 1;
    for (auto& plane : AuxPlane) plane = std::make_unique<TPhase>(this);
    for (int i = 0; i < NumAxes; ++i) pAxis.push_back(std::make_unique<TAxis>(this));
    TempAxis = pAxis.back().get();
    for (auto& spare : SpareAxis) spare = std::make_unique<TAxis>(this);
    SetDefaultAngles();
    ComponentColor = {RGB{170, 255, 255}, RGB{170, 213, 255}, RGB{170, 170, 255},
                      RGB{213, 170, 255}};
    AxesChanged = TAxisModeChanged = ParamListChanged = true;
    DispAxesChanged = PhasesChanged = CalcListChanged = true;
}

TMolvexSystem::~TMolvexSystem() = default;

double TMolvexSystem::NextUniform() { return static_cast<double>(Random()) / 4294967296.0; }

bool TMolvexSystem::AddPhase(const std::string& name, const std::vector<double>& coef,
                             double newdG0, double newdH0, double newdS0, double logAOffset) {
    if (static_cast<int>(coef.size()) != Dimension) return false;
    auto phase = std::make_unique<TPhase>(this);
    phase->Name = name;
    phase->Coef = coef;
    phase->SetEnergies(newdG0, newdH0, newdS0);
    phase->LogAOffset = logAOffset;
    pChemPhase.push_back(std::move(phase));
    PhasesChanged = true;
    return true;
}

bool TMolvexSystem::SetAxis(int index, int axisType, const std::string& label,
                            const std::string& compositionLabel, double lower, double upper) {
    if (index < 0 || index >= Dimension || lower == upper) return false;
    if (T == 0 && (axisType == atLogA || axisType == atMinusLogA)) return false;
    TAxis& axis = *pAxis[index];
    axis.AxisType = axisType;
    axis.Label = label;
    axis.CompositionLabel = compositionLabel;
    axis.LowerLimit = std::min(lower, upper);
    axis.UpperLimit = std::max(lower, upper);
    axis.UpdateDefaultValue();
    AxesChanged = true;
    return true;
}

bool TMolvexSystem::HasDuplicateAxes() const {
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            const bool aTakesPart = a < slotZ || DispAxisIndex[a] >= 0;
            const bool bTakesPart = b < slotZ || DispAxisIndex[b] >= 0;
            if (aTakesPart && bTakesPart && DispAxisIndex[a] == DispAxisIndex[b]) return true;
        }
    }
    return false;
}

bool TMolvexSystem::SetDisplayAxes(int x, int y, int z, int w) {
    DispAxisIndex = {x, y, z, w};
    if (HasDuplicateAxes()) return false;
    for (auto& axis : pAxis) axis->SlotIndex = -1;
    for (int slot = 0; slot < 4; ++slot) {
        if (DispAxisIndex[slot] != -1) pAxis[DispAxisIndex[slot]]->SlotIndex = slot;
    }
    DispAxisUsed = {1, 1, z != -1 ? 1 : 0, w != -1 ? 1 : 0};
    for (int slot = 0; slot < 4; ++slot) {
        if (DispAxisIndex[slot] == -1) {
            TAxis* spare = SpareAxis[slot == slotZ ? 0 : 1].get();
            spare->LowerLimit = -1;
            spare->UpperLimit = 1;
            DispAxis[slot] = spare;
        } else {
            DispAxis[slot] = pAxis[DispAxisIndex[slot]].get();
        }
    }
    AutoZoom();
    SetTopView(DispAxisUsed[slotZ] == 0);
    UpdateParamCandidates();
    TAxisModeChanged = false;
    DispAxesChanged = true;
    return true;
}

void TMolvexSystem::UpdateParamCandidates() {
    ParamCandidateIndex.clear();
    const bool temperatureIsCandidate =
        TAxisMode == atTemperature || TAxisMode == atInverseTemperature;
    const int lastCandidate = temperatureIsCandidate ? Dimension : Dimension - 1;
    for (int i = 0; i <= lastCandidate; ++i) {
        if (pAxis[i]->SlotIndex == -1) ParamCandidateIndex.push_back(i);
    }
    ParamListChanged = false;
    DispAxesChanged = true;
}

bool TMolvexSystem::SetParamAxes(const std::vector<bool>& checked) {
    if (checked.size() != ParamCandidateIndex.size()) return false;
    pParamAxis.clear();
    ParamAxisIndex.clear();
    for (std::size_t row = 0; row < checked.size(); ++row) {
        TAxis* axis = pAxis[ParamCandidateIndex[row]].get();
        // The index table holds at most kMaxParamAxes entries; further checked
        // candidates are left out rather than written past its end.
        if (checked[row] && ParamAxisIndex.size() < static_cast<std::size_t>(kMaxParamAxes)) {
            axis->SlotIndex = slotParam;
            pParamAxis.push_back(axis);
            ParamAxisIndex.push_back(ParamCandidateIndex[row]);
        } else {
            axis->SlotIndex = -1;
        }
    }
    if ((TAxisMode == atTemperature || TAxisMode == atInverseTemperature) &&
        TempAxis->SlotIndex == -1) {
        return false;
    }
    UpdatePhaseCandidates();
    DispAxesChanged = false;
    CalcListChanged = true;
    return true;
}

void TMolvexSystem::UpdatePhaseCandidates() {
    PhaseListIndex.clear();
    for (int p = 0; p < static_cast<int>(pChemPhase.size()); ++p) {
        const TPhase& phase = *pChemPhase[p];
        bool selectable = false;
        for (int i = 0; i < Dimension; ++i) {
            if (phase.Coef[i] == 0) continue;
            const int slot = pAxis[i]->SlotIndex;
            if (slot == -1) {
                selectable = false;
                break;
            }
            if (slot <= slotW) selectable = true;
        }
        if (selectable) PhaseListIndex.push_back(p);
    }
    PhasesChanged = false;
    CalcListChanged = true;
}

bool TMolvexSystem::IsReady() const {
    return !(AxesChanged || TAxisModeChanged || ParamListChanged || DispAxesChanged ||
             PhasesChanged || CalcListChanged);
}

void TMolvexSystem::SetComponentColor(int index, TColor color) {
    if (index < 0 || index > 3) return;
    ComponentColor[index] = ColorToRGB(color);
    ColorsChanged = true;
}

}  // namespace molvex
