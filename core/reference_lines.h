// Where a reference line (a reaction drawn over the diagram, such as a water
// line of an E-pH diagram or an isobar) lies in the box of the display axes.
#pragma once

#include <array>
#include <vector>

#include "core/system_model.h"

namespace molvex {

// The colour a reference line is drawn in until the user gives it another:
// dark blue, apart from the pale colours of the regions.
inline constexpr PackedColor kReferenceLineColor = MakeColor(0, 0, 160);

// The part of the line's plane within the box, in display-axis units (X, Y,
// Z): the two ends of a segment in a diagram of two axes, the corners of a
// polygon, in order around it, in one of three. Empty when the plane misses
// the box or leans on the projection axis (it has no single place in the
// projected picture then). The model's energies must be up to date.
std::vector<std::array<double, 3>> ReferenceLineShape(const SystemModel& system, const Phase& line);

}  // namespace molvex
