// Random diagrams for comparing the two equilibrium searches. A recipe says
// everything about one system: its axes and parameters, its phases with
// their flags, the user's cut planes and the seed of the random shifts. It
// is written as text, so a case that once went wrong can be kept as a file
// and rebuilt exactly, whatever later becomes of the generator.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/system_model.h"

namespace molvex {

struct AxisRecipe {
    AxisType Type = AxisType::EnergyKJ;  // kJ/mol or log a
    double Lower = -100, Upper = 0;
    double Value = 0;  // for a parameter axis
};

struct PhaseRecipe {
    std::string Name;
    std::vector<double> Coef;  // one per component
    double DeltaG = 0;
    double LogA = 0;
    bool AlwaysShow = false;
    bool Excluded = false;
};

struct CutRecipe {
    std::array<double, 4> Coef{};
    double Const = 0;
};

struct DiagramRecipe {
    std::uint32_t ShiftSeed = 0;
    int Display = 2;               // components on the X, Y (Z, W) axes
    std::vector<AxisRecipe> Axes;  // the displayed components first, then parameters
    std::vector<PhaseRecipe> Phases;
    std::vector<CutRecipe> Cuts;
};

// What a random recipe contains besides ordinary stable phases; the shares
// are fractions of the compounds.
struct RecipeStyle {
    int Display = 3;
    int MinPhases = 8, MaxPhases = 20;  // compounds besides the pure components
    int Params = 0;
    int UserCuts = 0;
    double Unstable = 0;  // nowhere stable: far above the others
    double Twins = 0;     // the same composition and energy as an earlier compound
    double Parallel = 0;  // the same composition, another energy
    int Copies = 0;       // rows of one compound pasted after it, flags and all
    double Excluded = 0;
    double AlwaysShow = 0;
    bool LogAxes = false;  // some axes in log a
    int MaxCoef = 3;       // largest coefficient of a displayed component
    double Noise = 3;      // kJ/mol per atom off the bowl, at most
    // This share of the compounds has planes through one point with whole
    // coordinates: the lowest corner of the box, or a point inside it. The
    // other compounds' planes pass above it by whole kJ/mol (up to 10 per
    // atom) and nothing has a log a, so planes meet in crowds within rounding
    // of the point and of the limit planes. Only for kJ/mol axes.
    double ThroughPoint = 0;
    bool PointAtCorner = true;
};

DiagramRecipe RandomRecipe(std::uint32_t seed, const RecipeStyle& style);

std::string RecipeText(const DiagramRecipe& recipe);
// The recipe of RecipeText's text; throws std::runtime_error on text it did not write.
DiagramRecipe ParseRecipe(const std::string& text);

// The system of a recipe, set up (axes, parameters, every phase, flags, cut
// planes, energies) and ready for its first computation pass.
std::unique_ptr<SystemModel> BuildSystem(const DiagramRecipe& recipe);

}  // namespace molvex
