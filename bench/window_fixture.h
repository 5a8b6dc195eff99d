// What the benchmarks of the real windows share: a generated model shown and
// drawn once in the diagram window, as when the controller page has opened,
// and a main that runs them offscreen.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <memory>

#include "core/system_model.h"
#include "tests/support/generated_systems.h"
#include "ui/document.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/diagram_window.h"

namespace molvex {

constexpr std::uint32_t kBenchSeed = 20240601;
constexpr int kBenchPhases = 246;

class DiagramWindowFixture {
public:
    explicit DiagramWindowFixture(int dimension) {
        document_.SetModel(MakeGeneratedSystem(dimension, kBenchPhases, kBenchSeed));
        window_ = std::make_unique<DiagramWindow>(document_);
        window_->ShowForModel();
        QApplication::processEvents();
    }

    Document& GetDocument() { return document_; }
    SystemModel& Model() { return *document_.Model(); }
    DiagramWindow& Window() { return *window_; }
    DiagramView& View() { return *window_->View(); }
    bool Drawn() { return View().HasDiagram(); }

    void Count(benchmark::State& state) {
        state.counters["planes"] = static_cast<double>(Model().Planes().size());
        state.counters["pieces"] = static_cast<double>(Model().BspPieces().size());
        state.counters["width"] = View().Image().width();
        state.counters["height"] = View().Image().height();
    }

private:
    Document document_{nullptr};
    std::unique_ptr<DiagramWindow> window_;
};

// Runs a benchmark on the 3D and the 4D system, timed in milliseconds:
// BENCHMARK(Name)->Apply(InThreeAndFourDimensions).
inline void InThreeAndFourDimensions(benchmark::internal::Benchmark* runs) {
    runs->Arg(3)->Arg(4)->ArgName("dimension")->Unit(benchmark::kMillisecond);
}

// The windows are never shown on a screen.
inline int RunBenchmarksOffscreen(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace molvex
