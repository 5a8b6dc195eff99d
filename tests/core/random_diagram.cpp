/*
 * Generates random diagram recipes from a seed and a style, writes them as text and reads them
 * back, and builds a SystemModel from a recipe. RandomRecipe draws the axes (displayed components
 * first, then parameters), one pure element per displayed component, compounds whose energies lie
 * on a convex bowl or come from twins, parallels or a crowd through one point, pasted copies and
 * cut planes. Every draw comes from one SeededUniform in a fixed order. Changing the order or
 * number of draws changes every recipe that follows for a given seed. BuildSystem feeds a recipe
 * to SystemModel in a set order and ends with the energies computed.
 */
#include "tests/core/random_diagram.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <stdexcept>

#include "tests/support/generated_systems.h"

namespace molvex {

namespace {

// Depth of the formation energy's bowl per atom, kJ/mol.
constexpr double kBowlDepth = 100;
// Every built system is at this temperature.
constexpr double kTemperature = 298.15;

// Because && short-circuits, the Chance draw happens only when log_axes is set, which shifts every
// later draw.
AxisRecipe RandomAxis(SeededUniform& u, bool log_axes, bool parameter) {
    AxisRecipe axis;
    axis.Type = log_axes && u.Chance(0.5) ? AxisType::LogA : AxisType::EnergyKJ;
    // Log a ranges are the same potentials as the kJ ranges (about 5.7 kJ/mol per unit).
    const double scale = axis.Type == AxisType::LogA ? 1 / 5.7 : 1.0;
    // Rounds before scaling: a lower limit of -97 kJ becomes -97/5.7, about -17.02, on a log a
    // axis.
    axis.Lower = std::round(u.In(-120, -80)) * scale;
    axis.Upper = std::round(u.In(-5, 10)) * scale;
    // Non-parameter axes keep Value 0. A parameter value lies 30% to 90% of the way up its range.
    if (parameter) axis.Value = axis.Lower + (axis.Upper - axis.Lower) * u.In(0.3, 0.9);
    return axis;
}

// A compound of small whole-number composition with some weight on a
// displayed component, its energy on a convex bowl with a little noise.
PhaseRecipe RandomCompound(SeededUniform& u, const RecipeStyle& style, int components,
                           const std::string& name) {
    // The whole draw repeats until the displayed coefficients sum to non-zero, so the phase has
    // weight on a shown axis and atoms is non-zero below.
    const int display = style.Display;
    PhaseRecipe phase;
    phase.Name = name;
    phase.Coef.assign(components, 0);
    double atoms = 0, displayed = 0;
    while (displayed == 0) {
        atoms = displayed = 0;
        for (int i = 0; i < components; ++i) {
            phase.Coef[i] = i < display ? u.Below(style.MaxCoef + 1) : u.Below(3);
            atoms += phase.Coef[i];
            if (i < display) displayed += phase.Coef[i];
        }
    }
    // squares is the sum of squared atom fractions: 1 for a pure phase and lower for mixed ones.
    // For coefficients 1 and 1: atoms 2, squares 0.5, bowl energy 2·50·(0.5 - 1) = -50, plus noise
    // per atom.
    double squares = 0;
    for (double n : phase.Coef) squares += (n / atoms) * (n / atoms);
    phase.DeltaG = atoms * (kBowlDepth / 2 * (squares - 1) + u.In(-style.Noise, style.Noise));
    // One compound in five gets a log a in tenths, from -2.0 to 2.0.
    if (u.Chance(0.2)) phase.LogA = std::round(u.In(-20, 20)) / 10;
    return phase;
}

// The point of RecipeStyle::ThroughPoint on every axis: displayed ones at
// the lower limit or inside, parameters at their value.
std::vector<double> CrowdPoint(const DiagramRecipe& recipe, const RecipeStyle& style) {
    // Axes at index Display or above are parameters and contribute their fixed value. A displayed
    // range of -100 to 0 gives -100 at the corner or -50 inside.
    std::vector<double> point;
    for (std::size_t i = 0; i < recipe.Axes.size(); ++i) {
        const AxisRecipe& a = recipe.Axes[i];
        if (static_cast<int>(i) >= recipe.Display) {
            point.push_back(a.Value);
        } else {
            point.push_back(style.PointAtCorner ? a.Lower : std::round((a.Lower + a.Upper) / 2));
        }
    }
    return point;
}

// A compound of the crowd through `point`, or one whole number of kJ/mol per
// atom above it.
void PlaceNearPoint(PhaseRecipe& phase, SeededUniform& u, const RecipeStyle& style,
                    const std::vector<double>& point) {
    // Setting DeltaG to the sum of coefficient times coordinate puts the plane through point. This
    // replaces both the bowl energy and any Unstable addition made before the call.
    double energy = 0, atoms = 0;
    for (std::size_t i = 0; i < point.size(); ++i) {
        energy += phase.Coef[i] * point[i];
        atoms += phase.Coef[i];
    }
    // When the phase is not to pass through the point, the plane is lifted by a whole number of
    // kJ/mol, up to 10 per atom.
    if (!u.Chance(style.ThroughPoint)) energy += std::round(u.In(0, 10) * atoms);
    phase.DeltaG = energy;
    // A log a would move the plane off the point.
    phase.LogA = 0;
}

// kind is drawn once per compound and split by the Twins, then Parallel, shares. Everything else
// becomes a new compound.
void AddCompounds(DiagramRecipe& recipe, SeededUniform& u, const RecipeStyle& style) {
    const int components = static_cast<int>(recipe.Axes.size());
    const int count = style.MinPhases + u.Below(style.MaxPhases - style.MinPhases + 1);
    for (int p = 0; p < count; ++p) {
        const std::string name = "P" + std::to_string(p + 1);
        PhaseRecipe phase;
        const double kind = u();
        if (kind < style.Twins) {
            // The pool holds the pure elements added by RandomRecipe and the compounds made so
            // far, so a twin may repeat an element.
            phase = recipe.Phases[u.Below(static_cast<int>(recipe.Phases.size()))];
        } else if (kind < style.Twins + style.Parallel) {
            phase = recipe.Phases[u.Below(static_cast<int>(recipe.Phases.size()))];
            // Shifted by 1 to 8 kJ/mol, up or down.
            phase.DeltaG += u.In(1, 8) * (u.Chance(0.5) ? 1 : -1);
        } else {
            phase = RandomCompound(u, style, components, name);
            if (u.Chance(style.Unstable)) phase.DeltaG += u.In(40, 120);
            if (style.ThroughPoint > 0) PlaceNearPoint(phase, u, style, CrowdPoint(recipe, style));
        }
        // Copies carry their source's name, so every row is renamed.
        phase.Name = name;
        phase.Excluded = u.Chance(style.Excluded);
        phase.AlwaysShow = u.Chance(style.AlwaysShow);
        recipe.Phases.push_back(phase);
    }
}

// A plane a·X + b·Y + c·Z + d·W = const of small whole coefficients through a
// point of the box.
CutRecipe RandomCut(SeededUniform& u, const DiagramRecipe& recipe) {
    // Only the first Display coefficients are drawn, and the rest stay 0. They are redrawn until
    // they are not all zero.
    CutRecipe cut;
    while (cut.Coef == std::array<double, 4>{}) {
        for (int k = 0; k < recipe.Display; ++k) cut.Coef[k] = u.Below(5) - 2;
    }
    for (int k = 0; k < recipe.Display; ++k) {
        const AxisRecipe& axis = recipe.Axes[k];
        // Const is the plane's value at one random point of the box, so the plane passes through
        // that point.
        cut.Const += cut.Coef[k] * u.In(axis.Lower, axis.Upper);
    }
    // Rounds to eighths: 3.3 becomes 3.25.
    cut.Const = std::round(cut.Const * 8) / 8;
    return cut;
}

std::string Number(double v) {
    char text[32];
    // Seventeen significant digits let a double read back to the same value, so ParseRecipe
    // restores the numbers exactly.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace

// ShiftSeed is the recipe seed, and BuildSystem seeds the system's random shifts with it.
DiagramRecipe RandomRecipe(std::uint32_t seed, const RecipeStyle& style) {
    SeededUniform u(seed);
    DiagramRecipe recipe;
    recipe.ShiftSeed = seed;
    recipe.Display = style.Display;
    const int components = style.Display + style.Params;
    for (int i = 0; i < components; ++i) {
        recipe.Axes.push_back(RandomAxis(u, style.LogAxes, i >= style.Display));
    }
    for (int i = 0; i < style.Display; ++i) {
        PhaseRecipe element;
        element.Name = "E" + std::to_string(i + 1);
        element.Coef.assign(components, 0);
        // One pure element per displayed component. Parameter components get none.
        element.Coef[i] = 1;
        recipe.Phases.push_back(element);
    }
    AddCompounds(recipe, u, style);
    // The pasted row is chosen from index Display onward, so it is always a compound. Its copies
    // go right after it with the same name and flags.
    if (style.Copies > 0) {
        const int first_compound = style.Display;
        const int count = static_cast<int>(recipe.Phases.size()) - first_compound;
        const int pasted = first_compound + u.Below(count);
        const PhaseRecipe row = recipe.Phases[pasted];
        recipe.Phases.insert(recipe.Phases.begin() + pasted + 1, style.Copies, row);
    }
    // Cuts are drawn last, so the number of cuts does not change any earlier part of the recipe.
    for (int i = 0; i < style.UserCuts; ++i) recipe.Cuts.push_back(RandomCut(u, recipe));
    return recipe;
}

// The first line is a format header, then one keyed line per item. On a phase line the
// coefficients run to the end of the line. The name is read back as one whitespace-separated word,
// so it must not contain spaces.
std::string RecipeText(const DiagramRecipe& recipe) {
    std::string text = "molvex-diagram-recipe 1\n";
    text += "seed " + std::to_string(recipe.ShiftSeed) + "\n";
    text += "display " + std::to_string(recipe.Display) + "\n";
    for (const AxisRecipe& a : recipe.Axes) {
        // The axis type is written as its integer value.
        text += "axis " + std::to_string(static_cast<int>(a.Type)) + " " + Number(a.Lower) + " " +
                Number(a.Upper) + " " + Number(a.Value) + "\n";
    }
    for (const PhaseRecipe& p : recipe.Phases) {
        text += "phase " + p.Name + " " + Number(p.DeltaG) + " " + Number(p.LogA) + " " +
                (p.AlwaysShow ? "1" : "0") + " " + (p.Excluded ? "1" : "0");
        for (double c : p.Coef) text += " " + Number(c);
        text += "\n";
    }
    for (const CutRecipe& c : recipe.Cuts) {
        text += "cut";
        for (double k : c.Coef) text += " " + Number(k);
        text += " " + Number(c.Const) + "\n";
    }
    return text;
}

DiagramRecipe ParseRecipe(const std::string& text) {
    std::istringstream lines(text);
    std::string line, header;
    DiagramRecipe recipe;
    // The header must match exactly, or the text is refused before any line is read.
    if (!std::getline(lines, header) || header != "molvex-diagram-recipe 1") {
        throw std::runtime_error("not a diagram recipe");
    }
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string key;
        // Blank lines are skipped.
        if (!(fields >> key)) continue;
        bool read = true;
        if (key == "seed") {
            // The stream state becomes the success flag. A missing or bad field fails the read and
            // throws below.
            read = static_cast<bool>(fields >> recipe.ShiftSeed);
        } else if (key == "display") {
            read = static_cast<bool>(fields >> recipe.Display);
        } else if (key == "axis") {
            AxisRecipe a;
            int type = 0;
            read = static_cast<bool>(fields >> type >> a.Lower >> a.Upper >> a.Value);
            a.Type = static_cast<AxisType>(type);
            recipe.Axes.push_back(a);
        } else if (key == "phase") {
            PhaseRecipe p;
            read = static_cast<bool>(fields >> p.Name >> p.DeltaG >> p.LogA >> p.AlwaysShow >>
                                     p.Excluded);
            // Coefficients are read until the line ends. That final failed read does not count,
            // since read was set beforehand.
            for (double c; fields >> c;) p.Coef.push_back(c);
            recipe.Phases.push_back(p);
        } else if (key == "cut") {
            CutRecipe c;
            read = static_cast<bool>(fields >> c.Coef[0] >> c.Coef[1] >> c.Coef[2] >> c.Coef[3] >>
                                     c.Const);
            recipe.Cuts.push_back(c);
        } else {
            // An unknown key is treated as unreadable.
            read = false;
        }
        if (!read) throw std::runtime_error("unreadable recipe line: " + line);
    }
    return recipe;
}

std::unique_ptr<SystemModel> BuildSystem(const DiagramRecipe& recipe) {
    const int components = static_cast<int>(recipe.Axes.size());
    // Components come from the number of axes.
    auto system =
        std::make_unique<SystemModel>(components, kTemperature, RandomSeed::Of(recipe.ShiftSeed));
    for (int i = 0; i < components; ++i) {
        const AxisRecipe& a = recipe.Axes[i];
        const std::string name = "C" + std::to_string(i + 1);
        // Component names are C1, C2 and so on, with labels mu(Ci).
        system->SetAxis(i, a.Type, "mu(" + name + ")", name, a.Lower, a.Upper);
    }
    for (const PhaseRecipe& p : recipe.Phases) {
        // The recipe's DeltaG is passed as both energies with 0 after them. In the PhaseEnergyTest
        // arithmetic a third energy of 0 means the energy does not change with temperature.
        system->AddPhase(p.Name, p.Coef, p.DeltaG, p.DeltaG, 0, 0);
    }
    const int d = recipe.Display;
    // SetTemperatureAxisMode can convert axis types, and None keeps every axis as the recipe set
    // it.
    system->SetTemperatureAxisMode(TemperatureAxisMode::None);
    // Axes 0 to Display-1 go on X, Y, Z and W.
    system->SetDisplayAxes(0, 1, d >= 3 ? 2 : kNoAxis, d >= 4 ? 3 : kNoAxis);
    // Every parameter candidate is accepted. The parameter values are set afterwards.
    system->SetParameterAxes(std::vector<bool>(system->ParameterCandidates().size(), true));
    for (int i = d; i < components; ++i) system->AxisAt(i).SetValue(recipe.Axes[i].Value);
    // Every phase enters the calc list. The loop below pairs phase p with recipe row p, which
    // relies on AddPhase keeping the recipe order.
    system->RebuildCalcList(std::vector<bool>(system->PhaseCandidates().size(), true));
    for (std::size_t p = 0; p < recipe.Phases.size(); ++p) {
        Phase& phase = system->PhaseAt(static_cast<int>(p));
        phase.SetAlwaysShow(recipe.Phases[p].AlwaysShow);
        phase.SetExcludeFromCalc(recipe.Phases[p].Excluded);
        phase.SetLogA(recipe.Phases[p].LogA);
    }
    for (const CutRecipe& c : recipe.Cuts) system->AddCutPlane(c.Coef, c.Const);
    // Energies come last, so they include the log a and parameter values set above.
    system->UpdatePhaseEnergies();
    return system;
}

}  // namespace molvex
