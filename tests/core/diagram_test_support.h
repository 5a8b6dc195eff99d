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
};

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
