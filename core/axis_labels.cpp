/*
 * Builds axis labels from an axis type and a component name: each type maps to a quantity name,
 * the component is appended in parentheses except on temperature axes, a component can be
 * recovered from an existing label, and two energy units count as one quantity.
 */
#include "core/axis_labels.h"

namespace molvex {

namespace {

std::string QuantityName(AxisType type) {
    switch (type) {
        case AxisType::EnergyKJ:
        case AxisType::EnergyEV: return "RTln a";
        case AxisType::LogA: return "log a";
        case AxisType::MinusLogA: return "-log a";
        case AxisType::PotentialV: return "E";
        case AxisType::Temperature: return "T";
        case AxisType::InverseTemperature: return "1/T";
    }
    // Reached only for a value outside the listed enumerators, which gets an empty name.
    return {};
}

}  // namespace

std::string QuantityLabel(AxisType type, const std::string& component) {
    const std::string name = QuantityName(type);
    const bool temperature = type == AxisType::Temperature || type == AxisType::InverseTemperature;
    if (temperature || component.empty()) return name;
    return name + "(" + component + ")";
}

std::string AxisComponent(const std::string& composition_label, const std::string& label,
                          AxisType type) {
    if (!composition_label.empty()) return composition_label;
    const std::size_t open = label.find('(');
    const std::size_t close = label.rfind(')');
    // "mu(Fe)" gives open 2 and close 5, so substr(3, 2) is "Fe"; "mu()" has close equal to open +
    // 1 and falls through.
    if (open != std::string::npos && close != std::string::npos && close > open + 1) {
        return label.substr(open + 1, close - open - 1);
    }
    // A label that is only "p" has size 1 and is returned whole.
    if (type == AxisType::MinusLogA && label.size() > 1 && label.front() == 'p') {
        return label.substr(1);
    }
    return label;
}

bool ChangesQuantity(AxisType from, AxisType to) {
    const auto energy = [](AxisType type) {
        return type == AxisType::EnergyKJ || type == AxisType::EnergyEV;
    };
    return from != to && !(energy(from) && energy(to));
}

}  // namespace molvex
