// Axis types, unit factors, temperature handling, and how each phase's
// standard data become the energy plane the computation intersects.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/system_model.h"

namespace molvex {

namespace {

constexpr double c = kLogAEnergyPerKelvin;

bool IsLogActivityType(int type) { return type == atLogA || type == atMinusLogA; }
bool IsEnergyType(int type) {
    return type == atEnergyKJ || type == atPotentialV || type == atEnergyEV;
}

char LowerAscii(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// Replaces the first occurrence of `needle` (ASCII letters in any case).
std::string ReplaceFirstIgnoringCase(const std::string& text, std::string_view needle,
                                     std::string_view replacement) {
    for (std::size_t pos = 0; pos + needle.size() <= text.size(); ++pos) {
        if (EqualsIgnoringCase(std::string_view(text).substr(pos, needle.size()), needle)) {
            return text.substr(0, pos) + std::string(replacement) +
                   text.substr(pos + needle.size());
        }
    }
    return text;
}

}  // namespace

// ---------------------------------------------------------------- units

double TMolvexSystem::UnitFactor(int axisType) const {
    switch (axisType) {
        case atEnergyKJ: return 1;
        case atLogA: return TAxisMode == atInverseTemperature ? c : c * T;
        case atMinusLogA: return TAxisMode == atInverseTemperature ? -c : -c * T;
        case atPotentialV: return kKJPerVolt;
        case atEnergyEV: return kKJPerEV;
        default: return 0;
    }
}

double TMolvexSystem::ConvertValue(int fromType, int toType, double x) const {
    // Log activities convert at the present temperature, also with a 1/T axis.
    auto factor = [this](int type) {
        if (type == atLogA) return c * T;
        if (type == atMinusLogA) return -c * T;
        return UnitFactor(type);
    };
    const double from = factor(fromType);
    const double to = factor(toType);
    // Without a factor on either side (a log activity at 0 K, a temperature)
    // there is no conversion: the value is kept rather than turned into 0,
    // infinity or NaN.
    if (from == 0 || to == 0) return x;
    return x * from / to;
}

void TMolvexSystem::SetT(double x) {
    if (x == T) return;
    if (x == 0) {
        for (int slot = 0; slot < 4; ++slot) {
            if (DispAxisUsed[slot] == 1 && DispAxis[slot] != nullptr &&
                IsLogActivityType(DispAxis[slot]->AxisType)) {
                return;
            }
        }
    }
    T = x;
    ConditionsChanged = true;
}

void TMolvexSystem::SetTAxisMode(int mode) {
    TAxisMode = mode;
    ConvertedAxisIndex.clear();
    auto convertAxes = [this](auto shouldConvert, int newType) {
        for (int i = 0; i < Dimension; ++i) {
            if (!shouldConvert(pAxis[i]->AxisType)) continue;
            pAxis[i]->ChangeType(newType);
            ConvertedAxisIndex.push_back(i);
        }
    };
    if (mode == atTemperature) {
        TempAxis->AxisType = atTemperature;
        TempAxis->Label = "T";
        TempAxis->LowerLimit = TMin;
        TempAxis->UpperLimit = TMax;
        TempAxis->UpdateDefaultValue();
        TempAxis->ShowInverse = false;
        convertAxes(IsLogActivityType, atEnergyKJ);
    } else if (mode == atInverseTemperature) {
        // 1/T cannot reach 0 K: the range stops at kLowestReciprocalTemperature.
        const double hottest = std::max(TMax, kLowestReciprocalTemperature);
        const double coldest = std::max(TMin, kLowestReciprocalTemperature);
        TempAxis->AxisType = atInverseTemperature;
        TempAxis->Label = "1/T";
        TempAxis->LowerLimit = 1 / hottest;
        TempAxis->UpperLimit = 1 / coldest;
        TempAxis->UpdateDefaultValue();
        TempAxis->ShowInverse = false;
        convertAxes(IsEnergyType, atLogA);
    }
    AxesChanged = false;
    TAxisModeChanged = true;
}

void TAxis::ChangeType(int newType) {
    PrevLabel = Label;
    PrevType = AxisType;
    if (IsLogActivityType(PrevType) && newType == atEnergyKJ) {
        Label = ReplaceFirstIgnoringCase(PrevLabel, "log", "RTln");
        if (!PrevLabel.empty() && PrevLabel.front() == 'p') {
            Label = "RTln" + PrevLabel.substr(1);
        }
    } else if (IsEnergyType(PrevType) && newType == atLogA) {
        Label = ReplaceFirstIgnoringCase(PrevLabel, "RTln", "log");
        if (EqualsIgnoringCase(PrevLabel, "E") || EqualsIgnoringCase(PrevLabel, "Eh")) {
            Label = "mu(e)/2.303RT";
        }
    }
    Value = System->ConvertValue(PrevType, newType, Value);
    LowerLimit = System->ConvertValue(PrevType, newType, LowerLimit);
    UpperLimit = System->ConvertValue(PrevType, newType, UpperLimit);
    AxisType = newType;
    if (LowerLimit > UpperLimit) std::swap(LowerLimit, UpperLimit);
    System->ConditionsChanged = true;
}

// ---------------------------------------------------------------- phase energies

double TPhase::EnergyCoef(int axisType, double coef, double current) const {
    if (axisType >= atEnergyKJ && axisType <= atEnergyEV)
        return System->UnitFactor(axisType) * coef;
    if (axisType == atTemperature) return dS0 - c * (LogA + LogAOffset);
    if (axisType == atInverseTemperature) return -dH0;
    return current;
}

void TPhase::UpdateEnergy() {
    TMolvexSystem& system = *System;
    for (int slot = 0; slot < 4; ++slot) {
        if (const TAxis* axis = system.DispAxis[slot]) {
            DispEnergyCoef[slot] = EnergyCoef(axis->AxisType, DispCoef[slot], DispEnergyCoef[slot]);
        }
    }
    for (std::size_t j = 0; j < system.pParamAxis.size(); ++j) {
        ParamEnergyCoef[j] =
            EnergyCoef(system.pParamAxis[j]->AxisType, ParamCoef[j], ParamEnergyCoef[j]);
    }
    switch (system.TAxisMode) {
        case 0: ConstTerm = (LogA + LogAOffset) * (c * system.T) + (dH0 - system.T * dS0); break;
        case atTemperature: ConstTerm = dH0; break;
        case atInverseTemperature: ConstTerm = (LogA + LogAOffset) * c - dS0; break;
        default: break;
    }
    dG = ConstTerm;
    for (std::size_t j = 0; j < system.pParamAxis.size(); ++j) {
        ConstTerm -= ParamEnergyCoef[j] * system.pParamAxis[j]->Value;
    }
    system.EnergiesChanged = true;
}

void TPhase::SetEnergiesAndUpdate(double newdG0, double newdH0, double newdS0) {
    SetEnergies(newdG0, newdH0, newdS0);
    UpdateEnergy();
}

void TPhase::SetLogA(double x) {
    LogALowerLimit = std::min(LogALowerLimit, x);
    LogAUpperLimit = std::max(LogAUpperLimit, x);
    LogA = x;
    UpdateEnergy();
}

void TPhase::SetdG(double x) {
    const double t = System->T;
    if (t <= 0) return;
    SetLogA(((t - System->FileT) * dS0 + (x - dG0)) / (c * t) - LogAOffset);
}

void TMolvexSystem::UpdatePhaseEnergies() {
    for (TPhase* phase : pDiaChemPhase) phase->UpdateEnergy();
    ConditionsChanged = false;
}

// ---------------------------------------------------------------- colours

// A phase with no weight on any shown axis gets this neutral grey, so that it
// stays visible on the white background instead of turning black.
constexpr RGB kUnweightedPhaseColor{192, 192, 192};

void TPhase::UpdateColor() {
    const TMolvexSystem& system = *System;
    std::array<double, 7> weight{};
    if (system.TAxisMode != atInverseTemperature) {
        for (int type : {atEnergyKJ, atPotentialV, atEnergyEV})
            weight[type] = 1 / system.UnitFactor(type);
    }
    if (system.TAxisMode != atTemperature && system.T > 0) {
        for (int type : {atLogA, atMinusLogA}) weight[type] = 1 / system.UnitFactor(type);
    }
    if (system.TAxisMode == atTemperature) weight[atTemperature] = 1;
    if (system.TAxisMode == atInverseTemperature)
        weight[atInverseTemperature] = kInverseTemperatureColorWeight;

    std::array<double, 4> a{};
    double sum = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const TAxis* axis = system.DispAxis[slot];
        const int type = axis ? axis->AxisType : -1;
        const double w = type >= 0 && type <= 6 ? weight[type] : 0;
        a[slot] = std::fabs(w * DispEnergyCoef[slot]);
        sum += a[slot];
    }
    if (sum == 0) {
        Color = MakeColor(kUnweightedPhaseColor.Red, kUnweightedPhaseColor.Green,
                          kUnweightedPhaseColor.Blue);
        return;
    }
    int red = 0, green = 0, blue = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const RGB& component = system.ComponentColor[slot];
        red += static_cast<int>(std::floor(a[slot] * component.Red / sum));
        green += static_cast<int>(std::floor(a[slot] * component.Green / sum));
        blue += static_cast<int>(std::floor(a[slot] * component.Blue / sum));
    }
    Color = MakeColor(red, green, blue);
}

void TMolvexSystem::UpdatePhaseColors() {
    for (TPhase* phase : pDiaChemPhase) phase->UpdateColor();
    ColorsChanged = false;
}

// ---------------------------------------------------------------- log a at a point

double TPhase::LogAAtPoint(const std::array<double, 4>& p) const {
    const TMolvexSystem& system = *System;
    auto isZero = [](double x) { return std::fabs(x) <= 1e-12; };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    auto planeValue = [&] {
        double sum = 0;
        for (int slot = 0; slot < 4; ++slot) sum += DispEnergyCoef[slot] * p[slot];
        return sum;
    };
    switch (system.TAxisMode) {
        case 0:
            if (isZero(system.T)) return nan;
            return (planeValue() - ConstTerm) / (c * system.T) + LogA;
        case atTemperature: {
            bool found = false;
            double t = 0;
            for (int slot = 0; slot < 4; ++slot) {
                if (system.DispAxis[slot] && system.DispAxis[slot]->AxisType == atTemperature) {
                    t = p[slot];
                    found = true;
                }
            }
            if (!found) {
                for (const TAxis* axis : system.pParamAxis) {
                    if (axis->AxisType == atTemperature) t = axis->Value;
                }
            }
            if (isZero(t)) return nan;
            double result = -LogAOffset - dH0 / (c * t) + dS0 / c;
            for (int slot = 0; slot < 4; ++slot) {
                if (system.DispAxis[slot] && system.DispAxis[slot]->AxisType != atTemperature) {
                    result += DispEnergyCoef[slot] * p[slot] / (c * t);
                }
            }
            for (std::size_t j = 0; j < system.pParamAxis.size(); ++j) {
                if (system.pParamAxis[j]->AxisType != atTemperature) {
                    result += ParamEnergyCoef[j] * system.pParamAxis[j]->Value / (c * t);
                }
            }
            return result;
        }
        case atInverseTemperature: return (planeValue() - ConstTerm) / c + LogA;
        default: return nan;
    }
}

}  // namespace molvex
