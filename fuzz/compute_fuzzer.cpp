// The computation on small random systems: the bytes are decoded into a
// system of two to four displayed components (and perhaps a parameter), a
// few phases with small whole coefficients and energies, axis types and
// limits, a temperature or temperature axis, flags and cut planes. It is
// built through the model's API and set up as the command line sets it up,
// then every stage runs and the painter draws it; a second paint follows a
// slider step, as in the diagram window.
//
// The decoder reads numbers as FuzzedDataProvider gives them: when the bytes
// run out every further number is the low end of its range, and the low ends
// make an ordinary diagram, so that nearly every input is a valid system.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/diagram_setup.h"
#include "core/system_model.h"
#include "fuzz/diagram_run.h"

namespace molvex::fuzz {
namespace {

constexpr int kMaxCompounds = 12;

struct AxisKind {
    AxisType Type;
    double Scale;  // of a range in whole steps: kJ/mol, log a, volts, eV
};
constexpr std::array<AxisKind, 5> kAxisKinds{{
    {AxisType::EnergyKJ, 1},
    {AxisType::LogA, 0.2},
    {AxisType::MinusLogA, 0.2},
    {AxisType::PotentialV, 0.01},
    {AxisType::EnergyEV, 0.01},
}};

std::string ComponentName(int i) { return "C" + std::to_string(i + 1); }

// Composition axes: the type, and limits of whole steps with the lower one
// below the upper one. False when the model refuses one, as the reader then
// refuses the table (log a axes at 0 K).
bool AddAxes(FuzzedDataProvider& in, SystemModel& model, int components) {
    for (int i = 0; i < components; ++i) {
        const AxisKind kind = kAxisKinds[in.ConsumeIntegralInRange(0, 4)];
        const double lower =
            -10.0 * in.ConsumeIntegralInRange(10, 40) + in.ConsumeIntegralInRange(0, 9);
        const double upper = lower + 10.0 * in.ConsumeIntegralInRange(10, 40);
        const std::string name = ComponentName(i);
        if (model.SetAxis(i, kind.Type, "mu(" + name + ")", name, lower * kind.Scale,
                          upper * kind.Scale)) {
            return false;
        }
    }
    return true;
}

// A coefficient from 0 to 4, now and then −1 (electrons on a potential axis).
double Coefficient(FuzzedDataProvider& in) {
    const int v = in.ConsumeIntegralInRange(0, 5);
    return v == 5 ? -1 : v;
}

// The pure components (unless the bytes leave one out), then compounds of
// small whole compositions with energies of whole kJ/mol; the entropies make
// a temperature axis meaningful.
std::vector<std::string> AddPhases(FuzzedDataProvider& in, SystemModel& model, int components) {
    std::vector<std::string> names;
    for (int i = 0; i < components; ++i) {
        if (in.ConsumeIntegralInRange(0, 7) == 7) continue;
        std::vector<double> coef(components, 0.0);
        coef[i] = 1;
        model.AddPhase(ComponentName(i), coef, 0, 0, 0, 0);
        names.push_back(ComponentName(i));
    }
    const int compounds = in.ConsumeIntegralInRange(1, kMaxCompounds);
    for (int p = 0; p < compounds; ++p) {
        std::vector<double> coef(components);
        for (double& c : coef) c = Coefficient(in);
        const double g = -5.0 * in.ConsumeIntegralInRange(0, 120);
        const double s = in.ConsumeIntegralInRange(-100, 100) / 1000.0;
        const double h = g + model.FileTemperature() * s;
        const double log_a_offset = in.ConsumeIntegralInRange(0, 3) == 3 ? -1 : 0;
        const std::string name = "P" + std::to_string(p + 1);
        model.AddPhase(name, coef, g, h, s, log_a_offset);
        names.push_back(name);
    }
    return names;
}

// X, Y (Z, W) are consecutive axes of the axis page's list from a chosen
// start; the rest are parameters, each at a chosen point of its range.
void ChooseAxes(FuzzedDataProvider& in, const SystemModel& model, int display, DiagramChoices& c) {
    const int items = model.Dimension() + (c.TemperatureAxis != TemperatureAxisMode::None);
    const int start = in.ConsumeIntegralInRange(0, items - 1);
    for (int slot = 0; slot < kDisplaySlots; ++slot) {
        c.Axes[slot] = slot < display ? std::to_string((start + slot) % items + 1) : "none";
    }
    for (int k = display; k < items; ++k) {
        const int index = (start + k) % items;
        if (index >= model.Dimension()) continue;  // the temperature keeps its value
        const Axis& axis = *model.Axes()[index];
        const double t = in.ConsumeIntegralInRange(0, 10) / 10.0;
        c.ParameterValues.emplace_back(
            axis.Label(), axis.LowerLimit() + t * (axis.UpperLimit() - axis.LowerLimit()));
    }
}

void ChoosePhaseSettings(FuzzedDataProvider& in, const std::vector<std::string>& names,
                         DiagramChoices& c) {
    for (const std::string& name : names) {
        switch (in.ConsumeIntegralInRange(0, 7)) {
            case 5: c.LogA.emplace_back(name, in.ConsumeIntegralInRange(-30, 10) / 10.0); break;
            case 6: c.AlwaysShow.push_back(name); break;
            case 7: c.Exclude.push_back(name); break;
            default: break;
        }
    }
}

// A plane of small whole coefficients on the display axes through a point
// of the box; the limits are those of the axes as the data gives them, which
// is near enough for a temperature or converted axis too.
void ChooseCuts(FuzzedDataProvider& in, const SystemModel& model, int display, DiagramChoices& c) {
    const int cuts = in.ConsumeIntegralInRange(0, 2);
    for (int k = 0; k < cuts; ++k) {
        CutPlaneChoice cut;
        for (int slot = 0; slot < display; ++slot) {
            cut.Coefficients[slot] = in.ConsumeIntegralInRange(-2, 2);
            const int index = std::stoi(*c.Axes[slot]) - 1;
            const Axis& axis = *model.Axes()[index];
            const double t = in.ConsumeIntegralInRange(0, 8) / 8.0;
            cut.Constant += cut.Coefficients[slot] *
                            (axis.LowerLimit() + t * (axis.UpperLimit() - axis.LowerLimit()));
        }
        c.Cuts.push_back(cut);
    }
}

}  // namespace
}  // namespace molvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace molvex;
    using namespace molvex::fuzz;
    FuzzedDataProvider in(data, size);

    const int display = in.ConsumeIntegralInRange(2, 4);
    const int components = display + in.ConsumeIntegralInRange(0, 1);
    // 298.15 K, or a whole number of hundreds from 0 K up.
    const int t_code = in.ConsumeIntegralInRange(0, 12);
    const double temperature = t_code == 0 ? 298.15 : 100.0 * (t_code - 1);
    SystemModel model(components, temperature, RandomSeed::Of(in.ConsumeIntegral<std::uint32_t>()));
    SilentNotifier notifier;
    model.SetNotifier(&notifier);
    model.SetSearch(in.ConsumeBool() ? SearchMode::Reference : SearchMode::Fast);

    DiagramChoices c;
    const int t_mode = in.ConsumeIntegralInRange(0, 3);
    model.SetTemperatureDependent(t_mode != 0);
    if (t_mode >= 2) {
        c.TemperatureAxis = t_mode == 2 ? TemperatureAxisMode::Temperature
                                        : TemperatureAxisMode::InverseTemperature;
    }
    if (!AddAxes(in, model, components)) return 0;
    const std::vector<std::string> names = AddPhases(in, model, components);
    ChooseAxes(in, model, display, c);
    if (c.TemperatureAxis == TemperatureAxisMode::None && in.ConsumeIntegralInRange(0, 3) == 3) {
        c.Temperature = 100.0 * in.ConsumeIntegralInRange(0, 15);
    }
    ChoosePhaseSettings(in, names, c);
    ChooseCuts(in, model, display, c);
    if (ApplyDiagramChoices(model, c)) return 0;

    model.SetAzimuth(in.ConsumeIntegralInRange(-360, 360));
    model.SetElevation(in.ConsumeIntegralInRange(-90, 90));
    const CanvasSize canvas{in.ConsumeIntegralInRange(1, 1200), in.ConsumeIntegralInRange(1, 900)};
    if (!ComputeUpToDate(model)) return 0;
    PaintOnce(model, canvas);

    // A slider step on one phase's activity, then the redraw it asks for.
    if (!model.DiagramPhases().empty()) {
        const int p =
            in.ConsumeIntegralInRange<int>(0, static_cast<int>(model.DiagramPhases().size()) - 1);
        model.DiagramPhaseAt(p).SetLogA(in.ConsumeIntegralInRange(-40, 20) / 10.0);
        if (ComputeUpToDate(model)) PaintOnce(model, canvas);
    }
    return 0;
}
