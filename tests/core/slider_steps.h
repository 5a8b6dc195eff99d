// Random slider steps round a generated system, for the tests that compare
// a tree kept or built on threads with the one built from nothing: each
// step moves one phase's log a or dG, or a cut plane's constant, away from
// where it started, and puts back what the step before moved, so that the
// diagram keeps its size.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/system_model.h"
#include "tests/core/recording_canvas.h"
#include "tests/support/generated_systems.h"

namespace molvex {

struct StepRecipe {
    int Dimension;
    int Phases;
    bool CutPlane;  // a cut plane through the middle of the last axis
    int Steps;
    std::uint32_t Seed;
};

// The recipe as a failure message names it.
inline std::string RecipeName(const StepRecipe& recipe) {
    return "dimension " + std::to_string(recipe.Dimension) + ", " + std::to_string(recipe.Phases) +
           " phases, seed " + std::to_string(recipe.Seed);
}

// A cut plane of `slot` through the middle of its axis.
inline void AddCutThroughTheMiddle(SystemModel& system, int slot) {
    std::array<double, 4> coefficients{};
    coefficients[static_cast<std::size_t>(slot)] = 1;
    const Axis& axis = system.DisplayAxis(slot);
    ASSERT_FALSE(system.AddCutPlane(coefficients, (axis.LowerLimit() + axis.UpperLimit()) / 2));
}

// The generated system of a recipe, with its cut plane.
inline std::unique_ptr<SystemModel> MakeRecipeSystem(const StepRecipe& recipe) {
    auto system = MakeGeneratedSystem(recipe.Dimension, recipe.Phases, recipe.Seed);
    if (recipe.CutPlane) AddCutThroughTheMiddle(*system, recipe.Dimension == 3 ? kSlotZ : kSlotW);
    return system;
}

class RandomSteps {
public:
    RandomSteps(SystemModel& system, std::uint32_t seed, bool cut_plane)
        : system_(system), uniform_(seed), cut_plane_(cut_plane) {}

    void Next() {
        if (moved_ != nullptr) moved_->SetLogA(log_a_);
        if (cut_plane_) system_.UserCutPlane(0)->SetConstTerm(cut_const_);
        const int kind = uniform_.Below(cut_plane_ ? 3 : 2);
        if (kind == 2) {
            moved_ = nullptr;
            system_.UserCutPlane(0)->SetConstTerm(cut_const_ + uniform_.In(-2, 2));
            return;
        }
        const int phases = static_cast<int>(system_.DiagramPhases().size());
        moved_ = &system_.DiagramPhaseAt(uniform_.Below(phases));
        log_a_ = moved_->LogA();
        if (kind == 0) {
            moved_->SetLogA(log_a_ + uniform_.In(-0.5, 0.5));
        } else {
            moved_->SetDeltaG(moved_->DeltaG() + uniform_.In(-3, 3));
        }
    }

private:
    SystemModel& system_;
    SeededUniform uniform_;
    bool cut_plane_;
    Phase* moved_ = nullptr;
    double log_a_ = 0;
    double cut_const_ = cut_plane_ ? system_.UserCutPlane(0)->ConstTerm() : 0;
};

// What the painter draws of the model as it stands.
inline std::string Painted(SystemModel& s) {
    RecordingCanvas canvas;
    s.DrawDiagram(canvas, true);
    std::string text;
    for (const std::string& line : canvas.Log) text += line + '\n';
    return text;
}

}  // namespace molvex
