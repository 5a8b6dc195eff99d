// Small systems for the computation tests: composition axes in kJ/mol, so that
// a phase's plane is its coefficients and its Gibbs energy exactly, and random
// shifts of 0, so that whole numbers give exact points.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/computed_diagram.h"
#include "core/notifier.h"
#include "core/system_model.h"

namespace molvex {

// The tests that take a pass apart build states no pass produces: points
// from whole numbers without random shifts, geometry made by hand, label
// depths that tie.
struct ModelTestAccess {
    static void ClearRandomShifts(SystemModel& model) {
        for (Phase* entry : model.calc_list_) entry->random_shift_ = 0;
    }
    // Gives the model these points, lines and planes as if a pass had found them.
    static void ReplaceEquilibria(SystemModel& model, EquilibriumPointOwnerList points,
                                  EquilibriumLineOwnerList lines,
                                  EquilibriumPlaneOwnerList planes) {
        model.ClearEquilibria();
        model.result_->Points = std::move(points);
        model.result_->Lines = std::move(lines);
        model.result_->Planes = std::move(planes);
    }
    static void SetLabelPosition(Phase& phase, const std::array<double, 4>& position) {
        phase.label_position_ = position;
    }
    // Values beyond the model's bounds, which its setters refuse: for the
    // arithmetic that must stay defined whatever it is given.
    static void SetLimits(Axis& axis, double lower, double upper) {
        axis.lower_limit_ = lower;
        axis.upper_limit_ = upper;
    }
    // The stages a new display axis setting makes stale.
    static void MarkDisplayAxesChanged(SystemModel& model) {
        model.stages_.ProjectionChanged = model.stages_.EnergiesChanged =
            model.stages_.ConditionsChanged = true;
    }
    static void SetCoefficients(Phase& phase, std::vector<double> coefficients) {
        phase.coefficients_ = std::move(coefficients);
    }
};

// The Fe-Cr-O example: three components, seven phases, a 3D diagram.
inline constexpr const char* kFeCrO =
    "Version,3\n"
    "Dimension,3\n"
    "T,298.15\n"
    "Tvariability,0\n"
    "DiagramName,Fe-Cr-O\n"
    "AxisType,kJ,kJ,logA\n"
    "AxisLabel,mu(Fe),mu(Cr),log a(O2)\n"
    "CompositionLabel,Fe,Cr,O2\n"
    "LowerLimit,-300,-450,-140\n"
    "UpperLimit,0,0,0\n"
    "Phase,Fe,1,0,0,0\n"
    "Phase,Cr,0,1,0,0\n"
    "Phase,FeO,1,0,0.5,-251.4\n"
    "Phase,Fe3O4,3,0,2,-1015.4\n"
    "Phase,Fe2O3,2,0,1.5,-742.2\n"
    "Phase,Cr2O3,0,2,1.5,-1058.1\n"
    "Phase,FeCr2O4,1,2,2,-1343.8\n";

struct RecordingNotifier : Notifier {
    std::vector<std::string> Messages;
    void Notify(const UserMessage& message) override { Messages.push_back(message.English()); }
};

struct PhaseData {
    std::string Name;
    std::vector<double> Coef;
    double G = 0;
};

// Axes "A", "B", "C", "D" (as many as there are coefficients) from `lower` to
// `upper`, shown in the slots X, Y, Z, W given by `display` (kNoAxis: none), no
// parameters, every phase included, every random shift 0. Nothing computed.
std::unique_ptr<SystemModel> MakeKJSystem(const std::vector<PhaseData>& phases,
                                          std::array<int, 4> display, double lower = -1,
                                          double upper = 1);

// The slot of a phase in the calculation list.
int SlotOf(const SystemModel& system, const std::string& name);

// The axis indexes of the four display slots.
std::array<int, 4> DisplayAxisIndexes(const SystemModel& system);

// Whether a set-up step was accepted; a refusal fails with its message.
inline ::testing::AssertionResult Accepted(const Refusal& refusal) {
    if (!refusal) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "refused: " << refusal->English();
}

// Whether a set-up step was refused, with the message text `text`.
inline ::testing::AssertionResult RefusedWith(const Refusal& refusal, std::string_view text) {
    if (!refusal) return ::testing::AssertionFailure() << "accepted, expected \"" << text << '"';
    if (std::string_view(refusal->Text) != text) {
        return ::testing::AssertionFailure()
               << "refused with \"" << refusal->Text << "\", expected \"" << text << '"';
    }
    return ::testing::AssertionSuccess();
}

}  // namespace molvex
