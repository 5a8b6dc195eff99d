#include "core/ticks.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/number_text.h"
#include "core/system_model.h"

namespace molvex {

namespace {

// Guards the Floor of a quotient against values a hair below the next integer.
constexpr double kFloorGuard = 1e-12;
// Absorbs the rounding of value / interval when counting ticks from zero.
constexpr double kLabelIndexGuard = 0.1;

double PowerOfTen(double exponent) { return std::pow(10.0, exponent); }

// The inverse axis's step: mantissa 1, 2 or 5 times ten to the power Exponent.
struct InverseStep {
    double Exponent = 0;
    int Mantissa = 1;

    double Size() const { return PowerOfTen(Exponent) * Mantissa; }
    void Grow() {
        if (Mantissa == 1) {
            Mantissa = 2;
        } else if (Mantissa == 2) {
            Mantissa = 5;
        } else {
            Mantissa = 1;
            Exponent += 1;
        }
    }
};

InverseStep FirstInverseStep(double span) {
    InverseStep step;
    step.Exponent = std::floor(std::log10(span));
    const double f = span / PowerOfTen(step.Exponent);
    step.Mantissa = f >= 5 ? 5 : f >= 2 ? 2 : 1;
    return step;
}

// The multiple of `step` that follows `v`. Where the quotient is too large for
// the guard to lift it over the next integer, the step itself is added, so
// that the walk always moves on.
double NextMultiple(double v, double step) {
    const double next = std::floor(kFloorGuard + (v + step) / step) * step;
    return next > v ? next : v + step;
}

}  // namespace

void TickList::Append(double value, std::string label) {
    if (TickCount >= kMaxTicks) return;
    Ticks[TickCount].TickValue = value;
    Ticks[TickCount].TickLabel = std::move(label);
    ++TickCount;
}

double TickInterval(double lower, double upper, int divisions) {
    double r = (upper - lower) / divisions;
    // A range wider than the largest double (limits of ±1e308) is cut by
    // halves.
    if (std::isinf(r) && std::isfinite(lower) && std::isfinite(upper)) {
        r = (upper * 0.5 - lower * 0.5) / divisions * 2;
    }
    if (!(r > 0) || !std::isfinite(r)) return 0;
    const double e = std::floor(std::log10(r));
    // A logarithm rounded up to the next integer would make the leading digit
    // 0 and the interval 0; the interval is at least one power of ten.
    const double c = std::max(1.0, std::floor(r / PowerOfTen(e)));
    const double interval = PowerOfTen(e) * c;
    // Near the largest double, or below the smallest, the power of ten is no
    // longer a number: no interval, and no ticks.
    return interval > 0 && std::isfinite(interval) ? interval : 0;
}

void ComputeNormalTicks(double lower, double upper, double interval, TickList& ticks) {
    ticks.TickCount = 0;
    if (!(interval > 0) || !std::isfinite(interval)) return;
    const double first = std::ceil(lower / interval);
    const double last = std::floor(upper / interval);
    if (!std::isfinite(first) || !std::isfinite(last)) return;
    for (double j = first; j <= last && ticks.TickCount < kMaxTicks; j += 1) {
        const double value = j * interval;
        if (std::isfinite(value)) ticks.Append(value, FormatGeneral(value));
        // On a range a few units of the last digit wide the index is too
        // large for 1 to move it on: its one tick is all there is.
        if (j + 1 == j) break;
    }
}

void ComputeInverseTicks(double lower, double upper, double interval, TickList& ticks) {
    ticks.TickCount = 0;
    // Reciprocals need positive limits; anything else gets the normal ticks.
    if (!(lower > 0 && upper > lower && interval > 0)) {
        ComputeNormalTicks(lower, upper, interval, ticks);
        return;
    }
    const double first = 1 / upper;  // the inverse value at the upper end
    const double last = 1 / lower;
    InverseStep step = FirstInverseStep(first - 1 / (upper + interval));
    double s = step.Size();
    // Limits at the ends of the doubles leave no step that is a number.
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(last)) return;
    double v = std::floor(first / s) * s;
    // Every round holds a tick except possibly the first, so the tick limit
    // also bounds the rounds.
    for (int round = 0; v <= last && ticks.TickCount < kMaxTicks && round <= kMaxTicks; ++round) {
        if (v >= first && std::isfinite(1 / v)) ticks.Append(1 / v, FormatGeneral(v));
        const double gap = 1 / v - 1 / (v + s);
        if (interval > gap) {
            // The next tick would be closer than one interval: a coarser
            // step, and never closer than the old step would have gone.
            const double previous_next = v + s;
            step.Grow();
            s = step.Size();
            v = std::max(NextMultiple(v, s), previous_next);
        } else {
            v = NextMultiple(v, s);
        }
    }
}

bool TickHasLabel(double value, double interval, int num_interval, bool inverse) {
    if (inverse) return true;
    if (!(interval > 0) || num_interval <= 0) return false;
    const double k = std::floor(value / interval + kLabelIndexGuard);
    return std::fmod(k, num_interval) == 0;
}

std::array<double, 3> ComputeTickIntervals(const SystemModel& system) {
    std::array<double, 3> intervals{};
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        const Axis& axis = system.DisplayAxis(slot);
        intervals[slot] =
            TickInterval(axis.LowerLimit(), axis.UpperLimit(), system.Style().TickDivisions);
    }
    return intervals;
}

void ComputeTicks(const SystemModel& system, DiagramTicks& ticks) {
    ticks.Interval = ComputeTickIntervals(system);
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        const Axis& axis = system.DisplayAxis(slot);
        if (axis.ShowsInverse()) {
            ComputeInverseTicks(axis.LowerLimit(), axis.UpperLimit(), ticks.Interval[slot],
                                ticks.Axis[slot]);
        } else {
            ComputeNormalTicks(axis.LowerLimit(), axis.UpperLimit(), ticks.Interval[slot],
                               ticks.Axis[slot]);
        }
    }
}

}  // namespace molvex
