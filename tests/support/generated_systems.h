// Seeded chemical systems made up for measuring and cross-checking the
// equilibrium computation: many phases, most of them stable. The same seed
// gives the same system on every platform.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "core/system_model.h"

namespace molvex {

// Uniform numbers from the standard generator's defined output sequence (the
// library distributions differ between standard libraries), so that a seed
// gives the same system everywhere.
class SeededUniform {
public:
    explicit SeededUniform(std::uint32_t seed) : engine_(seed) {}
    // In [0, 1).
    double operator()() { return static_cast<double>(engine_()) / 4294967296.0; }
    double In(double low, double high) { return low + (high - low) * (*this)(); }
    int Below(int n) { return static_cast<int>((*this)() * n); }
    bool Chance(double p) { return (*this)() < p; }

private:
    std::mt19937 engine_;
};

// `display_dimension` components (2, 3 or 4), every one shown on an axis (X, Y,
// then Z, then the projection axis), energies in kJ/mol. The phases are the
// pure components at 0 kJ/mol and `phase_count` − `display_dimension` compounds
// of random composition whose energies follow a strictly convex formation
// energy plus a little noise, so that most of them have a region. The model
// is set up (display axes, every phase included, energies derived) and ready
// for ComputeEquilibria; nothing has been computed yet. The phases' random
// shifts are drawn from `seed` as well.
std::unique_ptr<SystemModel> MakeGeneratedSystem(int display_dimension, int phase_count,
                                                 std::uint32_t seed);

// Entries as computed databases list them, with energies rounded to whole
// kJ/mol: `display_dimension` components, every one shown on an axis from
// -100 to 0 kJ/mol, and `phase_count` phases of whole coefficients 0 to 3 (so
// that many share one composition) whose energies per atom lie between -100
// and -90 kJ/mol. The planes of those at exactly -100 per atom pass through
// the lowest corner of the box, and every other plane passes above it: the
// points crowd within rounding of that corner, mostly just outside the box,
// and the diagram is usually empty. Set up like MakeGeneratedSystem.
std::unique_ptr<SystemModel> MakeCornerCrowdSystem(int display_dimension, int phase_count,
                                                   std::uint32_t seed);

}  // namespace molvex
