// What the benchmarks of the real windows share: a generated model shown and
// drawn once in the diagram window, as when the controller page has opened,
// and a main that runs them offscreen.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
    explicit DiagramWindowFixture(int dimension, int phases = kBenchPhases) {
        document_.SetModel(MakeGeneratedSystem(dimension, phases, kBenchSeed));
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
        state.counters["peak_rss_MiB"] = PeakResidentMiB();
    }

    // The most memory the process has held resident so far: of the
    // benchmarks run before in the same process too, so it is read from a run
    // of one benchmark (--benchmark_filter).
    static double PeakResidentMiB() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_maxrss) / 1024;
    }

private:
    Document document_{nullptr};
    std::unique_ptr<DiagramWindow> window_;
};

// Runs a benchmark on the 3D and the 4D system of 246 and of 1 000 phases,
// timed in milliseconds: BENCHMARK(Name)->Apply(InThreeAndFourDimensions).
// The fixture takes state.range(0) as the dimension and state.range(1) as
// the phase count.
inline void InThreeAndFourDimensions(benchmark::internal::Benchmark* runs) {
    runs->ArgNames({"dimension", "phases"})->Unit(benchmark::kMillisecond);
    for (int phases : {kBenchPhases, 1000}) {
        for (int dimension : {3, 4}) runs->Args({dimension, phases});
    }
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
