// Tick positions and labels of the three displayed axes. A normal axis has
// ticks at the multiples of an interval cut from its range; an axis that shows
// inverse numbers (1/T shown as temperatures) has ticks at the reciprocals of
// round values, with a step that grows so that the ticks never crowd.
#pragma once

#include <array>
#include <string>

namespace molvex {

class SystemModel;

struct Tick {
    double TickValue = 0;  // position in axis units
    std::string TickLabel;
};

inline constexpr int kMaxTicks = 100;

struct TickList {
    int TickCount = 0;
    std::array<Tick, kMaxTicks> Ticks;

    // Appends a tick; a full list stays as it is.
    void Append(double value, std::string label);
};

// The interval of a range cut into `divisions`: (upper − lower) / divisions
// cut down to its leading decimal digit. 0 when the range or the divisions
// give nothing to cut.
double TickInterval(double lower, double upper, int divisions);

// Ticks at the multiples of `interval` within [lower, upper], ascending.
void ComputeNormalTicks(double lower, double upper, double interval, TickList& ticks);

// Ticks of an axis from `lower` to `upper` (both positive) that shows their
// reciprocals: placed at 1/v and labelled v for round values v.
void ComputeInverseTicks(double lower, double upper, double interval, TickList& ticks);

// Whether the tick at `value` carries its label: every tick of an inverse
// axis; on a normal axis the ticks at multiples of num_interval × interval.
bool TickHasLabel(double value, double interval, int num_interval, bool inverse);

// The intervals of the displayed X, Y and Z axes.
std::array<double, 3> ComputeTickIntervals(const SystemModel& system);

// The tick lists of the displayed X, Y and Z axes, and their intervals.
struct DiagramTicks {
    std::array<double, 3> Interval{};
    std::array<TickList, 3> Axis;
};
void ComputeTicks(const SystemModel& system, DiagramTicks& ticks);

}  // namespace molvex
