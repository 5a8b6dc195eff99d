// Small systems for the computation tests: composition axes in kJ/mol, so that
// a phase's plane is its coefficients and its Gibbs energy exactly, and random
// shifts of 0, so that whole numbers give exact points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/system_model.h"

namespace molvex {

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
// `upper`, shown in the slots X, Y, Z, W given by `display` (-1: none), no
// parameters, every phase included, every random shift 0. Nothing computed.
std::unique_ptr<TMolvexSystem> MakeKJSystem(const std::vector<PhaseData>& phases,
                                            std::array<int, 4> display, double lower = -1,
                                            double upper = 1);

// The slot of a phase in the calculation list.
int SlotOf(const TMolvexSystem& system, const std::string& name);

}  // namespace molvex
