#include "tests/core/diagram_test_support.h"

#include <stdexcept>

namespace molvex {

std::unique_ptr<TMolvexSystem> MakeKJSystem(const std::vector<PhaseData>& phases,
                                            std::array<int, 4> display, double lower,
                                            double upper) {
    const int dimension = static_cast<int>(phases.front().Coef.size());
    auto system = std::make_unique<TMolvexSystem>(dimension, 300);
    for (int i = 0; i < dimension; ++i) {
        system->SetAxis(i, atEnergyKJ, std::string(1, static_cast<char>('A' + i)), "", lower,
                        upper);
    }
    for (const PhaseData& phase : phases)
        system->AddPhase(phase.Name, phase.Coef, phase.G, phase.G, 0, 0);
    system->SetTAxisMode(0);
    system->SetDisplayAxes(display[0], display[1], display[2], display[3]);
    system->SetParamAxes(std::vector<bool>(system->ParamCandidateIndex.size(), false));
    system->RebuildCalcList(std::vector<bool>(system->PhaseListIndex.size(), true));
    for (TPhase* entry : system->pCalcPhase) entry->RandomShift = 0;
    return system;
}

int SlotOf(const TMolvexSystem& system, const std::string& name) {
    for (int slot = 0; slot < system.CalcPhaseCount; ++slot) {
        if (system.pCalcPhase[slot]->Name == name) return slot;
    }
    throw std::invalid_argument("no entry " + name);
}

}  // namespace molvex
