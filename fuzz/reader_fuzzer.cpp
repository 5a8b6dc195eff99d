// The data-table reader on arbitrary bytes: lines and fields, the table into
// a model, and, for a table the reader accepts, one diagram set-up, its
// computation and its painting. Whatever the bytes, the reader must either
// refuse with a message or give a model that can be set up and drawn.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/system_model.h"
#include "fuzz/diagram_run.h"

namespace molvex::fuzz {
namespace {

// Tables with more phases are read but not computed: the search grows with
// the fourth power of the plane count, and one input must stay fast.
constexpr std::size_t kMaxComputedPhases = 40;

// The set-up is drawn from a hash of the bytes, so that every mutation of a
// table also tries another way of looking at it.
std::uint32_t Hash(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

DiagramChoices ChoicesOf(const SystemModel& model, std::uint32_t h) {
    DiagramChoices c;
    auto take = [&h](std::uint32_t n) {
        const std::uint32_t v = h % n;
        h /= n;
        return static_cast<int>(v);
    };
    if (model.IsTemperatureDependent()) {
        c.TemperatureAxis = static_cast<TemperatureAxisMode>(take(3));
    }
    const int items = model.Dimension() + (c.TemperatureAxis != TemperatureAxisMode::None);
    switch (take(5)) {
        case 1: c.Axes = {"2", "1", std::nullopt, std::nullopt}; break;
        case 2: c.Axes = {std::nullopt, std::nullopt, "none", std::nullopt}; break;
        case 3:
            // The last axis (the temperature when it is one) as projection axis.
            if (items >= 4) c.Axes[kSlotW] = std::to_string(items);
            break;
        case 4:
            c.Axes = {std::to_string(items), "1", items >= 3 ? "2" : "none", std::nullopt};
            break;
        default: break;
    }
    if (c.TemperatureAxis == TemperatureAxisMode::None && take(2) == 1) {
        c.Temperature = 100.0 * take(16);
    }
    return c;
}

// A cut plane through the middle of the box, on one or two display axes.
void AddMiddleCut(SystemModel& model, int kind) {
    std::array<double, 4> coef{};
    coef[0] = 1;
    if (kind == 2) coef[1] = -1;
    double constant = 0;
    for (int slot = 0; slot < 2; ++slot) {
        const Axis& axis = model.DisplayAxis(slot);
        constant += coef[slot] * (axis.LowerLimit() + axis.UpperLimit()) / 2;
    }
    model.AddCutPlane(coef, constant);
}

}  // namespace
}  // namespace molvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace molvex;
    using namespace molvex::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DataFileContents file = SplitDataFile(bytes);
    DataTableResult read = ReadDataTable(file.Rows, RandomSeed::Of(1));
    if (!read.System) return 0;
    SystemModel& model = *read.System;
    if (model.Phases().size() > kMaxComputedPhases) return 0;

    SilentNotifier notifier;
    model.SetNotifier(&notifier);
    const std::uint32_t h = Hash(bytes);
    if (ApplyDiagramChoices(model, ChoicesOf(model, h))) return 0;
    // The choices use the low bits; the top byte picks the extras.
    const std::uint32_t extras = h >> 24;
    if (extras % 3 != 0) AddMiddleCut(model, static_cast<int>(extras % 3));
    if (!model.DiagramPhases().empty() && (extras >> 2) % 2 == 1) {
        model.DiagramPhaseAt(0).SetLogA(-2);
    }
    if (!ComputeUpToDate(model)) return 0;
    PaintOnce(model, {});
    return 0;
}
