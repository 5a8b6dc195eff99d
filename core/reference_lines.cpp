/*
 * Finds where a reference line's energy plane, taken over the display axes, cuts the box of their
 * limits. It crosses the plane with every edge of the box, merges repeated crossings, then orders
 * the points: the two farthest apart in a two-axis diagram, by angle round their centre in a
 * three-axis one.
 */
#include "core/reference_lines.h"

#include <algorithm>
#include <cmath>

#include "core/system_model.h"

namespace molvex {

namespace {

using Point3 = std::array<double, 3>;

// Coefficients this small against the largest are taken as 0.
constexpr double kFlat = 1e-12;

// The tolerance grows with the box: 1e-9 of its largest limit, so equality must be exact when
// every limit is 0.
bool SamePoint(const Point3& a, const Point3& b, double scale) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > 1e-9 * scale) return false;
    }
    return true;
}

}  // namespace

std::vector<Point3> ReferenceLineShape(const SystemModel& system, const Phase& line) {
    const auto& energy = line.DisplayEnergyCoefficients();
    const Point3 normal{energy[kSlotX], energy[kSlotY],
                        system.IsDisplaySlotUsed(kSlotZ) ? energy[kSlotZ] : 0};
    const double largest = std::max(
        {std::abs(normal[0]), std::abs(normal[1]), std::abs(normal[2]), std::abs(energy[kSlotW])});
    // No coefficient at all, so the plane has no direction.
    if (largest == 0) return {};
    // The W coefficient is judged against the largest one, so 1e-15 beside 1 counts as 0.
    if (system.IsDisplaySlotUsed(kSlotW) && std::abs(energy[kSlotW]) > kFlat * largest) return {};

    // An unused Z keeps the limits 0..0. Scale is the largest limit in absolute value.
    std::array<std::array<double, 2>, 3> box{};
    double scale = 0;
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        if (slot == kSlotZ && !system.IsDisplaySlotUsed(kSlotZ)) continue;  // the plane z = 0
        box[slot] = {system.DisplayAxis(slot).LowerLimit(), system.DisplayAxis(slot).UpperLimit()};
        scale = std::max({scale, std::abs(box[slot][0]), std::abs(box[slot][1])});
    }
    const double constant = line.ConstTerm();
    // Zero on the plane; its sign tells which side a point lies on.
    auto value = [&](const Point3& p) {
        return normal[0] * p[0] + normal[1] * p[1] + normal[2] * p[2] - constant;
    };
    // Where the plane crosses the edges of the box.
    std::vector<Point3> points;
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        // A flat axis has no edges along it, so a two-axis box gives only the edges along X and Y,
        // and their repeats at z = 0 merge below.
        if (box[axis][0] == box[axis][1]) continue;
        for (int ib = 0; ib < 2; ++ib) {
            for (int ic = 0; ic < 2; ++ic) {
                Point3 from{}, to{};
                from[b] = to[b] = box[b][ib];
                from[c] = to[c] = box[c][ic];
                from[axis] = box[axis][0];
                to[axis] = box[axis][1];
                const double f = value(from), g = value(to);
                // Skipped when both ends lie on one side, or when f == g because the edge is
                // parallel to the plane.
                if ((f > 0 && g > 0) || (f < 0 && g < 0) || f == g) continue;
                Point3 at = from;
                // Linear interpolation: f = −2 at x = 0 and g = 2 at x = 4 give x = 0 + 4 ·
                // (−2)/(−4) = 2.
                at[axis] = from[axis] + (to[axis] - from[axis]) * f / (f - g);
                if (std::none_of(points.begin(), points.end(),
                                 [&](const Point3& p) { return SamePoint(p, at, scale); })) {
                    points.push_back(at);
                }
            }
        }
    }
    // A plane that only touches a corner gives one point.
    if (points.size() < 2) return {};
    if (!system.IsDisplaySlotUsed(kSlotZ)) {
        // A segment: its two ends are the points farthest apart.
        auto distance = [](const Point3& a, const Point3& b) {
            return std::hypot(a[0] - b[0], a[1] - b[1]);
        };
        std::vector<Point3> ends{points[0], points[1]};
        for (const Point3& p : points) {
            for (const Point3& q : points) {
                if (distance(p, q) > distance(ends[0], ends[1])) ends = {p, q};
            }
        }
        return ends;
    }
    // Around the centre, by the angle in the plane.
    Point3 centre{};
    for (const Point3& p : points) {
        for (int i = 0; i < 3; ++i) centre[i] += p[i] / static_cast<double>(points.size());
    }
    // first is perpendicular to the normal and second is normal × first, so the two span the plane
    // and atan2 of a point's offset along them gives its angle.
    const Point3 u = std::abs(normal[0]) < std::abs(normal[1]) ? Point3{0, normal[2], -normal[1]}
                                                               : Point3{normal[2], 0, -normal[0]};
    const Point3 first = std::hypot(u[0], u[1], u[2]) > 0 ? u : Point3{-normal[1], normal[0], 0};
    const Point3 second{normal[1] * first[2] - normal[2] * first[1],
                        normal[2] * first[0] - normal[0] * first[2],
                        normal[0] * first[1] - normal[1] * first[0]};
    auto angle = [&](const Point3& p) {
        const Point3 d{p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
        return std::atan2(d[0] * second[0] + d[1] * second[1] + d[2] * second[2],
                          d[0] * first[0] + d[1] * first[1] + d[2] * first[2]);
    };
    // The shape is convex with its centre inside, so sorting by angle gives the corners in order
    // round it.
    std::sort(points.begin(), points.end(),
              [&](const Point3& a, const Point3& b) { return angle(a) < angle(b); });
    return points;
}

}  // namespace molvex
