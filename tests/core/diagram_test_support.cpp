#include "tests/core/diagram_test_support.h"

#include <stdexcept>

namespace molvex {

std::unique_ptr<SystemModel> MakeKJSystem(const std::vector<PhaseData>& phases,
                                          std::array<int, 4> display, double lower, double upper) {
    const int dimension = static_cast<int>(phases.front().Coef.size());
    // A fixed seed: every run of a test sees the same random shifts, so that
    // what fails once fails again (a clock seed made a test fail one run in
    // eighty, when a tie's shift left the energies to be worked out again).
    auto system = std::make_unique<SystemModel>(dimension, 300, RandomSeed::Of(1));
    for (int i = 0; i < dimension; ++i) {
        system->SetAxis(i, AxisType::EnergyKJ, std::string(1, static_cast<char>('A' + i)), "",
                        lower, upper);
    }
    for (const PhaseData& phase : phases)
        system->AddPhase(phase.Name, phase.Coef, phase.G, phase.G, 0, 0);
    system->SetTemperatureAxisMode(TemperatureAxisMode::None);
    system->SetDisplayAxes(display[0], display[1], display[2], display[3]);
    system->SetParameterAxes(std::vector<bool>(system->ParameterCandidates().size(), false));
    system->RebuildCalcList(std::vector<bool>(system->PhaseCandidates().size(), true));
    ModelTestAccess::ClearRandomShifts(*system);
    return system;
}

int SlotOf(const SystemModel& system, const std::string& name) {
    for (int slot = 0; slot < system.CalcListSize(); ++slot) {
        if (system.CalcList()[slot]->Name() == name) return slot;
    }
    throw std::invalid_argument("no entry " + name);
}

std::array<int, 4> DisplayAxisIndexes(const SystemModel& system) {
    std::array<int, 4> indexes{};
    for (int slot = 0; slot < kDisplaySlots; ++slot) indexes[slot] = system.DisplayAxisIndex(slot);
    return indexes;
}

}  // namespace molvex
