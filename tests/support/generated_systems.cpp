#include "tests/support/generated_systems.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace molvex {

namespace {

// Depth of the formation energy's bowl, kJ/mol.
constexpr double kMixingEnergy = 100;
// Noise relative to the energy a composition step of the phases' typical
// spacing costs on the bowl: small enough that most phases stay stable.
constexpr double kRelativeNoise = 0.02;

// A composition uniform on the simplex of `components` mole fractions.
std::vector<double> RandomComposition(SeededUniform& uniform, int components) {
    std::vector<double> x(components);
    double sum = 0;
    for (double& xi : x) {
        xi = -std::log(1 - uniform());
        sum += xi;
    }
    for (double& xi : x) xi /= sum;
    return x;
}

// A strictly convex formation energy per mole of atoms, 0 at the pure components.
double FormationEnergy(const std::vector<double>& x) {
    double squares = 0;
    for (double xi : x) squares += xi * xi;
    return kMixingEnergy / 2 * (squares - 1);
}

void AddPhases(SystemModel& system, SeededUniform& uniform, int components, int phase_count) {
    for (int i = 0; i < components; ++i) {
        std::vector<double> coef(components, 0.0);
        coef[i] = 1;
        system.AddPhase("E" + std::to_string(i + 1), coef, 0, 0, 0, 0);
    }
    const double spacing = std::pow(static_cast<double>(phase_count), -1.0 / (components - 1));
    const double noise = kRelativeNoise * kMixingEnergy * spacing * spacing;
    for (int p = components; p < phase_count; ++p) {
        const std::vector<double> x = RandomComposition(uniform, components);
        const double atoms = 1 + std::floor(uniform() * 4);  // atoms per formula unit
        std::vector<double> coef(components);
        for (int i = 0; i < components; ++i) coef[i] = atoms * x[i];
        const double energy = atoms * (FormationEnergy(x) + noise * (2 * uniform() - 1));
        system.AddPhase("P" + std::to_string(p + 1), coef, energy, energy, 0, 0);
    }
}

// Whole coefficients 0 to 3, not all 0, and a whole energy of -100 to -90
// kJ/mol per atom.
void AddCornerCrowdPhases(SystemModel& system, SeededUniform& uniform, int components,
                          int phase_count) {
    for (int p = 0; p < phase_count; ++p) {
        std::vector<double> coef(components, 0.0);
        double atoms = 0;
        while (atoms == 0) {
            for (double& c : coef) atoms += c = uniform.Below(4);
        }
        const double energy = std::round(uniform.In(-100, -90) * atoms);
        system.AddPhase("P" + std::to_string(p + 1), coef, energy, energy, 0, 0);
    }
}

// Every phase of the table included, on the display axes of the components.
void SetUpAllShown(SystemModel& system, int components) {
    system.SetTemperatureAxisMode(TemperatureAxisMode::None);
    system.SetDisplayAxes(0, 1, components >= 3 ? 2 : kNoAxis, components >= 4 ? 3 : kNoAxis);
    system.SetParameterAxes(std::vector<bool>(system.ParameterCandidates().size(), false));
    system.RebuildCalcList(std::vector<bool>(system.PhaseCandidates().size(), true));
    system.UpdatePhaseEnergies();
}

}  // namespace

std::unique_ptr<SystemModel> MakeGeneratedSystem(int display_dimension, int phase_count,
                                                 std::uint32_t seed) {
    const int components = display_dimension;
    auto system = std::make_unique<SystemModel>(components, 298.15, RandomSeed::Of(seed));

    for (int i = 0; i < components; ++i) {
        const std::string name = "E" + std::to_string(i + 1);
        system->SetAxis(i, AxisType::EnergyKJ, "mu(" + name + ")", name, -1.1 * kMixingEnergy,
                        0.1 * kMixingEnergy);
    }
    SeededUniform uniform(seed);
    AddPhases(*system, uniform, components, phase_count);
    SetUpAllShown(*system, components);
    return system;
}

std::unique_ptr<SystemModel> MakeCornerCrowdSystem(int display_dimension, int phase_count,
                                                   std::uint32_t seed) {
    const int components = display_dimension;
    auto system = std::make_unique<SystemModel>(components, 298.15, RandomSeed::Of(seed));
    for (int i = 0; i < components; ++i) {
        const std::string name = "E" + std::to_string(i + 1);
        system->SetAxis(i, AxisType::EnergyKJ, "mu(" + name + ")", name, -100, 0);
    }
    SeededUniform uniform(seed);
    AddCornerCrowdPhases(*system, uniform, components, phase_count);
    SetUpAllShown(*system, components);
    return system;
}

}  // namespace molvex
