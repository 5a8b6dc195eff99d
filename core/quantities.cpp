// Axis types, unit factors, temperature handling, and how each phase's
// standard data become the energy plane the computation intersects.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/axis_labels.h"
#include "core/magnitudes.h"
#include "core/system_model.h"

namespace molvex {

namespace {

// c times a temperature in kelvin is the energy one unit of log a is worth there; UnitFactor, the
// phase planes, SetDeltaG and LogAAtPoint all scale log activities by c·T, or by c alone in 1/T
// mode.
constexpr double c = kLogAEnergyPerKelvin;

bool IsLogActivityType(AxisType type) {
    return type == AxisType::LogA || type == AxisType::MinusLogA;
}
bool IsEnergyType(AxisType type) {
    return type == AxisType::EnergyKJ || type == AxisType::PotentialV || type == AxisType::EnergyEV;
}

}  // namespace

// ---------------------------------------------------------------- units

double SystemModel::UnitFactor(AxisType type) const {
    // Gives the factor that turns a coordinate of this axis type into the plane's energy units. In
    // 1/T mode the plane is an energy divided by T, so log a takes c rather than c·T. Temperature
    // axes get 0 because EnergyCoefficient builds their coefficients from the phase's own data
    // instead.
    switch (type) {
        case AxisType::EnergyKJ: return 1;
        case AxisType::LogA:
            return temperature_mode_ == TemperatureAxisMode::InverseTemperature ? c
                                                                                : c * temperature_;
        case AxisType::MinusLogA:
            return temperature_mode_ == TemperatureAxisMode::InverseTemperature ? -c
                                                                                : -c * temperature_;
        case AxisType::PotentialV: return kKJPerVolt;
        case AxisType::EnergyEV: return kKJPerEV;
        case AxisType::Temperature:
        case AxisType::InverseTemperature: return 0;
    }
    // Reached only by an AxisType value outside the listed enumerators.
    return 0;
}

double SystemModel::ConvertValue(AxisType from_type, AxisType to_type, double x) const {
    // Log activities convert at the present temperature, also with a 1/T axis.
    auto factor = [this](AxisType type) {
        // Log activities are converted at the present temperature even in 1/T mode, where
        // UnitFactor would give c without T.
        if (type == AxisType::LogA) return c * temperature_;
        if (type == AxisType::MinusLogA) return -c * temperature_;
        return UnitFactor(type);
    };
    const double from = factor(from_type);
    const double to = factor(to_type);
    // Without a factor on either side (a log activity at 0 K, a temperature)
    // there is no conversion: the value is kept rather than turned into 0,
    // infinity or NaN.
    if (from == 0 || to == 0) return x;
    // For example, 3 on a LogA axis becomes 3·c·T on an EnergyKJ axis, and −3 on a MinusLogA axis
    // at the same temperature.
    return x * from / to;
}

bool SystemModel::ShowsLogActivityAxis() const {
    // Counts only slots that are in use and hold an axis.
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        if (display_slot_used_[slot] && display_axes_[slot] != nullptr &&
            IsLogActivityType(display_axes_[slot]->type_)) {
            return true;
        }
    }
    return false;
}

Refusal SystemModel::SetTemperature(double kelvin, std::string_view shown) {
    // Setting the same temperature again changes nothing, so no stage flag is raised and nothing
    // is touched.
    if (kelvin == temperature_) return std::nullopt;
    if (auto refusal = CheckMagnitude(Quantity::Temperature, kelvin, shown)) return refusal;
    // At 0 K the log a unit factor c·T becomes 0, so the change is refused while such an axis is
    // shown and the old temperature stays.
    if (kelvin == 0 && ShowsLogActivityAxis()) {
        return UserMessage{MessageKind::Warning, msg::kLogAAxesAtTZero, {}};
    }
    temperature_ = kelvin;
    // Makes UpdatePhaseEnergies rebuild every plane; it clears this flag again.
    stages_.ConditionsChanged = true;
    Touch(Change::Temperature);
    return std::nullopt;
}

void SystemModel::SetTemperatureAxisMode(TemperatureAxisMode mode) {
    temperature_mode_ = mode;
    // Afterwards converted_axes_ lists only the axes this call converted.
    converted_axes_.clear();
    auto convert_axes = [this](auto should_convert, AxisType new_type) {
        for (int i = 0; i < dimension_; ++i) {
            if (!should_convert(axes_[i]->type_)) continue;
            axes_[i]->ChangeType(new_type);
            converted_axes_.push_back(i);
        }
    };
    if (mode == TemperatureAxisMode::Temperature) {
        temperature_axis_->type_ = AxisType::Temperature;
        temperature_axis_->label_ = "T";
        temperature_axis_->lower_limit_ = lowest_temperature_;
        temperature_axis_->upper_limit_ = highest_temperature_;
        temperature_axis_->UpdateDefaultValue();
        temperature_axis_->show_inverse_ = false;
        // In Temperature mode every log activity axis becomes a kJ axis, its value and limits
        // converted at the present temperature.
        convert_axes(IsLogActivityType, AxisType::EnergyKJ);
    } else if (mode == TemperatureAxisMode::InverseTemperature) {
        // 1/T cannot reach 0 K: the range stops at kLowestReciprocalTemperature.
        const double hottest = std::max(highest_temperature_, kLowestReciprocalTemperature);
        const double coldest = std::max(lowest_temperature_, kLowestReciprocalTemperature);
        temperature_axis_->type_ = AxisType::InverseTemperature;
        temperature_axis_->label_ = "1/T";
        // When both ends lie above kLowestReciprocalTemperature, a range of 200 K to 500 K gives
        // limits 1/500 = 0.002 and 1/200 = 0.005; the hotter end becomes the lower limit.
        temperature_axis_->lower_limit_ = 1 / hottest;
        temperature_axis_->upper_limit_ = 1 / coldest;
        temperature_axis_->UpdateDefaultValue();
        temperature_axis_->show_inverse_ = false;
        // In 1/T mode kJ, V and eV axes become LogA axes.
        convert_axes(IsEnergyType, AxisType::LogA);
    }
    // The mode switch is reported through TemperatureAxisModeChanged, while AxesChanged is
    // cleared.
    stages_.AxesChanged = false;
    stages_.TemperatureAxisModeChanged = true;
    Touch(Change::SetUp);
}

void Axis::ChangeType(AxisType new_type) {
    // The old label and type are kept first, because the new label is built from the old label's
    // component.
    previous_label_ = label_;
    previous_type_ = type_;
    if (ChangesQuantity(previous_type_, new_type)) {
        label_ = QuantityLabel(new_type,
                               AxisComponent(composition_label_, previous_label_, previous_type_));
    }
    // The conversions use the old type; type_ only takes the new one after all three are
    // converted.
    value_ = model_->ConvertValue(previous_type_, new_type, value_);
    lower_limit_ = model_->ConvertValue(previous_type_, new_type, lower_limit_);
    upper_limit_ = model_->ConvertValue(previous_type_, new_type, upper_limit_);
    type_ = new_type;
    // A negative factor reverses the range: limits −2..3 on LogA become 2 and −3 on MinusLogA,
    // which are swapped to −3..2.
    if (lower_limit_ > upper_limit_) std::swap(lower_limit_, upper_limit_);
    model_->stages_.ConditionsChanged = true;
    model_->Touch(ChangeOfAxis());
}

// ---------------------------------------------------------------- phase energies

double Phase::EnergyCoefficient(AxisType type, double coefficient, double current) const {
    // For Temperature, coefficient·T − ΔH0 equals −(ΔH0 − TΔS0 + cT(log a + offset)). For 1/T,
    // −ΔH0·(1/T) minus the constant term is the same energy divided by T, so both modes keep the
    // plane's form.
    switch (type) {
        case AxisType::EnergyKJ:
        case AxisType::LogA:
        case AxisType::MinusLogA:
        case AxisType::PotentialV:
        case AxisType::EnergyEV: return model_->UnitFactor(type) * coefficient;
        case AxisType::Temperature: return delta_s0_ - c * (log_a_ + log_a_offset_);
        case AxisType::InverseTemperature: return -delta_h0_;
    }
    // Leaves the coefficient unchanged for a type none of the cases name.
    return current;
}

void Phase::UpdateEnergy() {
    SystemModel& model = *model_;
    // Slots without an axis keep the coefficients they had.
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        if (const Axis* axis = model.display_axes_[slot]) {
            display_energy_coefficients_[slot] = EnergyCoefficient(
                axis->type_, display_coefficients_[slot], display_energy_coefficients_[slot]);
        }
    }
    for (std::size_t j = 0; j < model.parameter_axes_.size(); ++j) {
        parameter_energy_coefficients_[j] =
            EnergyCoefficient(model.parameter_axes_[j]->type_, parameter_coefficients_[j],
                              parameter_energy_coefficients_[j]);
    }
    const double t = model.temperature_;
    switch (model.temperature_mode_) {
        case TemperatureAxisMode::None:
            // With no temperature axis the constant is ΔG at T: c·T·(log a + offset) + ΔH0 − TΔS0.
            const_term_ = (log_a_ + log_a_offset_) * (c * t) + (delta_h0_ - t * delta_s0_);
            break;
        case TemperatureAxisMode::Temperature: const_term_ = delta_h0_; break;
        case TemperatureAxisMode::InverseTemperature:
            const_term_ = (log_a_ + log_a_offset_) * c - delta_s0_;
            break;
    }
    // delta_g_ keeps the constant before parameter axes are folded in.
    delta_g_ = const_term_;
    // Each parameter axis is held at its value, so its term moves into the constant and the plane
    // keeps only the shown axes.
    for (std::size_t j = 0; j < model.parameter_axes_.size(); ++j) {
        const_term_ -= parameter_energy_coefficients_[j] * model.parameter_axes_[j]->value_;
    }
    model.stages_.EnergiesChanged = true;
}

Refusal Phase::SetLogA(double x, std::string_view shown) {
    if (auto refusal = CheckMagnitude(Quantity::LogA, x, shown)) return refusal;
    return StoreLogA(x);
}

Refusal Phase::StoreLogA(double x) {
    // A value the model cannot hold is refused with the message CheckMagnitude gives without shown
    // text.
    if (!FitsModel(Quantity::LogA, x)) return CheckMagnitude(Quantity::LogA, x);
    // The log a range is widened to take x, so the stored value is never outside its limits.
    log_a_lower_limit_ = std::min(log_a_lower_limit_, x);
    log_a_upper_limit_ = std::max(log_a_upper_limit_, x);
    log_a_ = x;
    // The plane is rebuilt before Touch, so the change is reported with the new energy in place.
    UpdateEnergy();
    model_->Touch(ChangeOfEntry());
    return std::nullopt;
}

Refusal Phase::ChangeEnergies(double delta_g0, double delta_h0, double delta_s0) {
    if (auto refusal = SetEnergies(delta_g0, delta_h0, delta_s0)) return refusal;
    UpdateEnergy();
    return std::nullopt;
}

Refusal Phase::SetDeltaG(double x, std::string_view shown) {
    if (auto refusal = CheckMagnitude(Quantity::Energy, x, shown)) return refusal;
    const double t = model_->temperature_;
    // Solving for log a divides by c·t, so temperatures at or below 0 K are refused.
    if (t <= 0) return UserMessage{MessageKind::Error, msg::kDeltaGAtTZero};
    // Solves x = ΔG0 − (t − file temperature)·ΔS0 + c·t·(log a + offset) for log a. At the file
    // temperature this reduces to (x − ΔG0)/(c·t) − offset.
    return StoreLogA(((t - model_->file_temperature_) * delta_s0_ + (x - delta_g0_)) / (c * t) -
                     log_a_offset_);
}

void SystemModel::UpdatePhaseEnergies() {
    for (Phase* phase : diagram_phases_) phase->UpdateEnergy();
    for (const auto& line : reference_lines_) line->UpdateEnergy();
    // Cleared only after every phase and reference line has its new plane.
    stages_.ConditionsChanged = false;
}

// ---------------------------------------------------------------- colours

// A phase with no weight on any shown axis gets this neutral grey, so that it
// stays visible on the white background instead of turning black.
constexpr Rgb kUnweightedPhaseColor{192, 192, 192};

namespace {

// The types whose energy coefficient is the composition times a unit factor.
bool UnitFactorType(AxisType type) { return IsEnergyType(type) || IsLogActivityType(type); }

// The mixture of the component colours in the proportions of the weights:
// each channel the sum of floor(weight × channel / sum of the weights).
// Weights that are no number count as 0; infinite ones share the mixture
// equally; and weights too large to be added are first scaled down, so that
// every channel stays a number from 0 to 255.
PackedColor MixComponentColors(std::array<double, 4> a, const std::array<Rgb, 4>& components) {
    bool infinite = false;
    for (double& weight : a) {
        // A NaN weight counts as 0.
        if (std::isnan(weight)) weight = 0;
        infinite = infinite || std::isinf(weight);
    }
    if (infinite) {
        // With any infinite weight, the infinite ones count 1 and the rest 0: {∞, 5, ∞, 0} becomes
        // {1, 0, 1, 0}.
        for (double& weight : a) weight = std::isinf(weight) ? 1 : 0;
    }
    double sum = 0;
    for (double weight : a) sum += weight;
    // If the sum overflows, every weight is divided by the largest, so the sum is at most 4:
    // {1e308, 1e308, 0, 0} becomes {1, 1, 0, 0}.
    if (!std::isfinite(sum)) {
        const double largest = *std::max_element(a.begin(), a.end());
        for (double& weight : a) weight /= largest;
        sum = 0;
        for (double weight : a) sum += weight;
    }
    if (sum == 0) {
        return MakeColor(kUnweightedPhaseColor.Red, kUnweightedPhaseColor.Green,
                         kUnweightedPhaseColor.Blue);
    }
    // A weight times a channel can pass the largest double where the sum
    // does not; its share of the sum times the channel cannot.
    auto share = [&](double weight, int channel) {
        const double product = weight * channel;
        return std::isfinite(product) ? product / sum : weight / sum * channel;
    };
    double red = 0, green = 0, blue = 0;
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        const Rgb& component = components[slot];
        // With weights {1, 3, 0, 0} and red channels 255 and 0, red is floor(255/4) + 0 = 63.
        red += std::floor(share(a[slot], component.Red));
        green += std::floor(share(a[slot], component.Green));
        blue += std::floor(share(a[slot], component.Blue));
    }
    // The shares of a sum are at most the sum: the channels cannot leave
    // 0..255 but by rounding, which is held here.
    auto channel = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0)); };
    return MakeColor(channel(red), channel(green), channel(blue));
}

}  // namespace

void Phase::UpdateColor() {
    const SystemModel& model = *model_;
    const TemperatureAxisMode mode = model.temperature_mode_;
    std::array<double, kAxisTypeCount> weight{};
    auto weight_of = [&weight](AxisType type) -> double& {
        return weight[static_cast<std::size_t>(type)];
    };
    // A weight that is the inverse of a type's unit factor undoes the factor in the energy
    // coefficient. The colour then follows the composition rather than the unit; energy types are
    // weighted outside 1/T mode.
    if (mode != TemperatureAxisMode::InverseTemperature) {
        for (AxisType type : {AxisType::EnergyKJ, AxisType::PotentialV, AxisType::EnergyEV})
            weight_of(type) = 1 / model.UnitFactor(type);
    }
    // Log a is weighted only above 0 K and outside Temperature mode, where its unit factor is
    // non-zero.
    if (mode != TemperatureAxisMode::Temperature && model.temperature_ > 0) {
        for (AxisType type : {AxisType::LogA, AxisType::MinusLogA})
            weight_of(type) = 1 / model.UnitFactor(type);
    }
    if (mode == TemperatureAxisMode::Temperature) weight_of(AxisType::Temperature) = 1;
    if (mode == TemperatureAxisMode::InverseTemperature)
        weight_of(AxisType::InverseTemperature) = kInverseTemperatureColorWeight;

    std::array<double, 4> a{};
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        const Axis* axis = model.display_axes_[slot];
        // An empty slot weighs 0 and adds nothing to the mixture.
        const double w = axis ? weight_of(axis->type_) : 0;
        a[slot] = std::fabs(w * display_energy_coefficients_[slot]);
        // At a temperature so close to 0 K that the unit factor of log a is
        // 0 or all but 0, the weight and the energy coefficient are no
        // longer each other's inverse scale: the composition itself is the
        // unit-free coefficient they stand for.
        if (!std::isfinite(a[slot]) && axis && w != 0 && UnitFactorType(axis->type_)) {
            a[slot] = std::fabs(display_coefficients_[slot]);
        }
    }
    color_ = MixComponentColors(a, model.style_.ComponentColors);
}

void SystemModel::UpdatePhaseColors() {
    for (Phase* phase : diagram_phases_) phase->UpdateColor();
    stages_.ColorsChanged = false;
}

// ---------------------------------------------------------------- log a at a point

double Phase::LogAAtPoint(const std::array<double, 4>& p) const {
    const SystemModel& model = *model_;
    // Temperatures within 1e-12 of 0 count as 0 K, where log a has no value and NaN is returned.
    auto is_zero = [](double x) { return std::fabs(x) <= 1e-12; };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    auto plane_value = [&] {
        double sum = 0;
        for (int slot = 0; slot < kDisplaySlots; ++slot) {
            sum += display_energy_coefficients_[slot] * p[slot];
        }
        return sum;
    };
    switch (model.temperature_mode_) {
        case TemperatureAxisMode::None:
            if (is_zero(model.temperature_)) return nan;
            // Inverts the plane of None mode: (plane − constant)/(c·T) is how far log a must move
            // from log_a_ to meet the point.
            return (plane_value() - const_term_) / (c * model.temperature_) + log_a_;
        case TemperatureAxisMode::Temperature: {
            // The temperature comes from a shown Temperature axis if there is one, and otherwise
            // from a Temperature parameter axis; if there is neither, t stays 0 and the result is
            // NaN.
            bool found = false;
            double t = 0;
            for (int slot = 0; slot < kDisplaySlots; ++slot) {
                const Axis* axis = model.display_axes_[slot];
                if (axis && axis->type_ == AxisType::Temperature) {
                    t = p[slot];
                    found = true;
                }
            }
            if (!found) {
                for (const Axis* axis : model.parameter_axes_) {
                    if (axis->type_ == AxisType::Temperature) t = axis->value_;
                }
            }
            if (is_zero(t)) return nan;
            // The terms that do not depend on composition: ΔS0/c − ΔH0/(c·t) − offset.
            double result = -log_a_offset_ - delta_h0_ / (c * t) + delta_s0_ / c;
            for (int slot = 0; slot < kDisplaySlots; ++slot) {
                const Axis* axis = model.display_axes_[slot];
                if (axis && axis->type_ != AxisType::Temperature) {
                    // Every shown axis but the temperature axis adds its coefficient times its
                    // coordinate, divided by c·t.
                    result += display_energy_coefficients_[slot] * p[slot] / (c * t);
                }
            }
            for (std::size_t j = 0; j < model.parameter_axes_.size(); ++j) {
                if (model.parameter_axes_[j]->type_ != AxisType::Temperature) {
                    result += parameter_energy_coefficients_[j] * model.parameter_axes_[j]->value_ /
                              (c * t);
                }
            }
            return result;
        }
        case TemperatureAxisMode::InverseTemperature:
            // In 1/T mode the plane is already divided by T, so only c divides it.
            return (plane_value() - const_term_) / c + log_a_;
    }
    return nan;
}

}  // namespace molvex
