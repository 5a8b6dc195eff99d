// The two equilibrium searches side by side on the generated systems of 20 to
// 1000 phases in 2D, 3D and 4D: the search alone, the full recompute (points,
// lines, polygons, BSP tree) and, for the vertex search that the window uses,
// a slider step (a new log activity, the recompute, the draw order and the
// paint into an 800 × 600 image). docs/performance.md has the figures and the
// ratio of the two searches from one run.
//
// The reference search visits every combination of four planes; it runs only
// where one pass finishes within a few seconds, except 4D with 246 phases
// (about 7 s, once), whose ratio is the goal of the vertex search.
//
// The corner crowd (CornerCrowd...): 3D tables of whole coefficients and
// whole-number energies whose planes crowd at the lowest corner of the box,
// of the sizes a report of a frozen window gave; the reference runs once up
// to 900 phases (a pass of 2000 takes about a minute).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "core/fast_search.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "render/headless_app.h"
#include "render/image_export.h"
#include "render/qt_canvas.h"
#include "tests/support/generated_systems.h"

namespace molvex {
namespace {

constexpr std::uint32_t kSeed = 20240601;
constexpr int kWidth = 800, kHeight = 600;
constexpr int kDimensions[] = {2, 3, 4};
constexpr int kPhaseCounts[] = {20, 50, 100, 246, 1000};
constexpr int kCornerCrowdPhases[] = {600, 900, 2000};
constexpr int kCornerCrowdReferenceMost = 900;

using SystemMaker = std::unique_ptr<SystemModel> (*)(int, int, std::uint32_t);

const char* ModeName(SearchMode mode) { return mode == SearchMode::Fast ? "fast" : "reference"; }

// Whether one reference pass is quick enough to measure: every combination of
// four entries is about N⁴/24 in 4D, N³/6 in 3D and N²/2 in 2D.
bool ReferenceRuns(int dimension, int phases) { return dimension == 2 || phases <= 246; }

// The passes too slow to repeat for Google Benchmark's usual half second.
bool RunOnce(SearchMode mode, int dimension, int phases) {
    return mode == SearchMode::Reference && dimension == 4 && phases >= 246;
}

void CountResults(benchmark::State& state, const SystemModel& system) {
    state.counters["points"] = static_cast<double>(system.Points().size());
    state.counters["planes"] = static_cast<double>(system.Planes().size());
    state.counters["pieces"] = static_cast<double>(system.BspPieces().size());
}

// The search alone, on the calculation list as a pass reads it.
void SearchOnly(benchmark::State& state, SystemMaker make, SearchMode mode, int dimension,
                int phases) {
    const auto system = make(dimension, phases, kSeed);
    const SearchInput input = SnapshotCalcList(*system);
    std::size_t points = 0;
    for (auto _ : state) {
        const SearchResult found = FindEquilibria(input, mode);
        points = found.Points.size();
        benchmark::DoNotOptimize(found.Points.data());
    }
    state.counters["points"] = static_cast<double>(points);
    // 1 when the vertex search answered itself; 0 when it left the pass to
    // the reference search (then its time is the reference's).
    state.counters["vouched"] =
        FastEquilibriumSearch(input).Verdict == SearchVerdict::Vouched ? 1 : 0;
}

// One full pass: the search, points, lines, planes, polygons and BSP tree.
void FullRecompute(benchmark::State& state, SystemMaker make, SearchMode mode, int dimension,
                   int phases) {
    const auto system = make(dimension, phases, kSeed);
    system->SetSearch(mode);
    for (auto _ : state) {
        system->ComputeEquilibria();
        benchmark::DoNotOptimize(system->Points().data());
    }
    CountResults(state, *system);
    state.counters["retry"] = system->Stages().RetryPass ? 1 : 0;
}

// A generated system painting into an 800 × 600 image as the diagram window does.
class SliderFixture {
public:
    SliderFixture(int dimension, int phases)
        : system_(MakeGeneratedSystem(dimension, phases, kSeed)),
          image_(MakeCanvasImage(kWidth, kHeight)),
          painter_(&image_),
          canvas_(painter_) {
        system_->SetCanvasWidth(kWidth);
        system_->SetCanvasHeight(kHeight);
        system_->DrawDiagram(canvas_, true);
        phase_ = &system_->DiagramPhaseAt(system_->DiagramPhases().size() / 2);
        original_ = phase_->LogA();
    }

    // The slider moves the log activity of one phase back and forth.
    void Move() {
        moved_ = !moved_;
        phase_->SetLogA(moved_ ? original_ + 0.1 : original_);
    }
    bool Paint() { return system_->DrawDiagram(canvas_, true); }
    SystemModel& System() { return *system_; }

private:
    std::unique_ptr<SystemModel> system_;
    QImage image_;
    QPainter painter_;
    QtCanvas canvas_;
    Phase* phase_ = nullptr;
    double original_ = 0;
    bool moved_ = false;
};

// The share of the tree's pieces that a step kept from the tree before, on
// average over the steps measured.
class KeptShare {
public:
    void Add(const SystemModel& system) {
        const auto pieces = static_cast<double>(system.BspPieces().size());
        if (pieces > 0) sum_ += static_cast<double>(system.KeptBspPieces()) / pieces;
        ++steps_;
    }
    void Count(benchmark::State& state) const {
        state.counters["kept"] = steps_ > 0 ? sum_ / steps_ : 0;
    }

private:
    double sum_ = 0;
    int steps_ = 0;
};

void SliderStep(benchmark::State& state, int dimension, int phases) {
    SliderFixture fixture(dimension, phases);
    KeptShare kept;
    for (auto _ : state) {
        fixture.Move();
        benchmark::DoNotOptimize(fixture.Paint());
        kept.Add(fixture.System());
    }
    CountResults(state, fixture.System());
    kept.Count(state);
}

// The same step without the paint: the energy change, the recompute and the
// draw order.
void SliderStepStages(benchmark::State& state, int dimension, int phases) {
    SliderFixture fixture(dimension, phases);
    KeptShare kept;
    for (auto _ : state) {
        fixture.Move();
        benchmark::DoNotOptimize(UpdateModelStages(fixture.System()));
        kept.Add(fixture.System());
    }
    CountResults(state, fixture.System());
    kept.Count(state);
}

std::string Name(const char* what, const char* mode, int dimension, int phases) {
    return std::string(what) + "/" + mode + "/dim:" + std::to_string(dimension) +
           "/phases:" + std::to_string(phases);
}

void RegisterCornerCrowd() {
    constexpr int kDimension = 3;
    for (int phases : kCornerCrowdPhases) {
        for (SearchMode mode : {SearchMode::Reference, SearchMode::Fast}) {
            const bool reference = mode == SearchMode::Reference;
            if (reference && phases > kCornerCrowdReferenceMost) continue;
            auto* search = benchmark::RegisterBenchmark(
                Name("CornerCrowdSearch", ModeName(mode), kDimension, phases).c_str(), SearchOnly,
                MakeCornerCrowdSystem, mode, kDimension, phases);
            auto* full = benchmark::RegisterBenchmark(
                Name("CornerCrowdFullRecompute", ModeName(mode), kDimension, phases).c_str(),
                FullRecompute, MakeCornerCrowdSystem, mode, kDimension, phases);
            for (auto* b : {search, full}) {
                b->Unit(benchmark::kMillisecond);
                if (reference) b->Iterations(1);
            }
        }
    }
}

void RegisterAll() {
    for (int dimension : kDimensions) {
        for (int phases : kPhaseCounts) {
            for (SearchMode mode : {SearchMode::Reference, SearchMode::Fast}) {
                if (mode == SearchMode::Reference && !ReferenceRuns(dimension, phases)) continue;
                auto* search = benchmark::RegisterBenchmark(
                    Name("Search", ModeName(mode), dimension, phases).c_str(), SearchOnly,
                    MakeGeneratedSystem, mode, dimension, phases);
                auto* full = benchmark::RegisterBenchmark(
                    Name("FullRecompute", ModeName(mode), dimension, phases).c_str(), FullRecompute,
                    MakeGeneratedSystem, mode, dimension, phases);
                for (auto* b : {search, full}) {
                    b->Unit(benchmark::kMillisecond);
                    if (RunOnce(mode, dimension, phases)) b->Iterations(1);
                }
            }
            benchmark::RegisterBenchmark(Name("SliderStep", "fast", dimension, phases).c_str(),
                                         SliderStep, dimension, phases)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(
                Name("SliderStepStages", "fast", dimension, phases).c_str(), SliderStepStages,
                dimension, phases)
                ->Unit(benchmark::kMillisecond);
        }
    }
    RegisterCornerCrowd();
}

}  // namespace
}  // namespace molvex

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    molvex::HeadlessGuiApp app;
    molvex::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
