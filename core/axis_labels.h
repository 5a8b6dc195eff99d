// The label an axis takes when its quantity changes (a temperature-axis mode
// that converts it, a new parameter type): the new quantity of the axis's
// component, so that a diagram never names the old quantity on the new
// axis.
#pragma once

#include <string>

#include "core/system_model.h"

namespace molvex {

// The quantity of `component` as an axis of `type` shows it:
//   kJ/mol and eV   RTln a(C)   (the unit tells them apart)
//   log a           log a(C)
//   -log a          -log a(C)
//   electrode pot.  E(C)
//   temperature     T, and 1/T for its reciprocal (no component)
// An empty component gives the quantity alone ("log a").
std::string QuantityLabel(AxisType type, const std::string& component);

// The component an axis of `type` stands for: its composition label, or,
// without one, what the outer parentheses of its label hold ("mu(Fe)" gives "Fe"),
// a -log a label's text after its "p" ("pO2" gives "O2"), or else the label
// itself.
std::string AxisComponent(const std::string& composition_label, const std::string& label,
                          AxisType type);

// Whether an axis changing from `from` to `to` measures another quantity, and
// so needs a new label (kJ/mol and eV are one quantity in two units).
bool ChangesQuantity(AxisType from, AxisType to);

}  // namespace molvex
