// How long one computation pass takes on generated systems of 20 to 246
// phases in two, three and four dimensions. The counters tell how much the
// pass found, so that a faster search can be compared on the same work.
// PastedRow: the same with one phase's row pasted a thousand times or more.
// BspBuild: the BSP tree of a computed pass alone, on one thread and on two.
#include <benchmark/benchmark.h>

#include <string>

#include "core/fast_search.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "core/worker_pool.h"
#include "tests/support/generated_systems.h"

namespace molvex {
namespace {

constexpr std::uint32_t kSeed = 20240601;

void ComputeEquilibriaBench(benchmark::State& state) {
    const int dimension = static_cast<int>(state.range(0));
    const int phases = static_cast<int>(state.range(1));
    auto system = MakeGeneratedSystem(dimension, phases, kSeed);
    system->SetSearch(SearchMode::Reference);
    for (auto _ : state) {
        system->ComputeEquilibria();
        benchmark::DoNotOptimize(system->Points().size());
    }
    int stable = 0;
    for (const Phase* phase : system->DiagramPhases()) stable += phase->Points().empty() ? 0 : 1;
    state.counters["points"] = static_cast<double>(system->Points().size());
    state.counters["stable"] = stable;
    state.counters["planes"] = static_cast<double>(system->Planes().size());
    state.counters["pieces"] = static_cast<double>(system->BspPieces().size());
    state.counters["retry"] = system->Stages().RetryPass ? 1 : 0;
}

// Four-dimensional passes over 246 phases take seconds: one iteration each.
void Sizes(benchmark::internal::Benchmark* bench) {
    for (int dimension : {2, 3, 4}) {
        for (int phases : {20, 50, 100, 246}) {
            bench->Args({dimension, phases});
        }
    }
}

BENCHMARK(ComputeEquilibriaBench)
    ->Apply(Sizes)
    ->ArgNames({"dim", "phases"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

// A generated system of 40 phases with the row of its 20th phase pasted
// `copies` times more, right after it, as a script might paste it.
std::unique_ptr<SystemModel> WithPastedRow(int dimension, int copies) {
    auto system = MakeGeneratedSystem(dimension, 40, kSeed);
    const Phase& row = *system->DiagramPhases()[19];
    const std::string name = row.Name();
    const std::vector<double> coef = row.Coefficients();
    const double g = row.DeltaG0(), h = row.DeltaH0(), s = row.DeltaS0(), offset = row.LogAOffset();
    for (int k = 0; k < copies; ++k) system->AddPhase(name, coef, g, h, s, offset);
    UpdateModelStages(*system);  // the new rows join the calculation list
    return system;
}

// One pass, in either search. The copies' random shifts cannot keep them
// apart, so the pass usually ends at a tie (counter `tie`): it asks to be
// repeated with new shifts, and the next iteration computes with those.
void PastedRow(benchmark::State& state) {
    const int dimension = static_cast<int>(state.range(0));
    const int copies = static_cast<int>(state.range(1));
    const auto mode = state.range(2) == 0 ? SearchMode::Fast : SearchMode::Reference;
    auto system = WithPastedRow(dimension, copies);
    system->SetSearch(mode);
    int ties = 0, passes = 0, vouched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SearchVerdict verdict = FastEquilibriumSearch(SnapshotCalcList(*system)).Verdict;
        vouched += verdict == SearchVerdict::Vouched ? 1 : 0;
        if (verdict != SearchVerdict::Vouched) {
            state.SetLabel(std::string("vertex search: ") + SearchVerdictText(verdict));
        }
        state.ResumeTiming();
        system->ComputeEquilibria();
        ties += system->Stages().RetryPass ? 1 : 0;
        ++passes;
        benchmark::DoNotOptimize(system->Points().size());
    }
    state.counters["entries"] = system->CalcListSize();
    state.counters["points"] = static_cast<double>(system->Points().size());
    state.counters["tie"] = static_cast<double>(ties) / passes;
    // The share of passes the vertex search answered itself (the others were
    // left to the enumeration).
    state.counters["vouched"] = static_cast<double>(vouched) / passes;
}

// The reference search (mode 1) over 2000 copies in 4D steps over the
// combinations of two copies but still solves tens of millions of others.
void PastedSizes(benchmark::internal::Benchmark* bench) {
    for (int mode : {0, 1}) {
        for (int dimension : {2, 3, 4}) {
            for (int copies : {1000, 2000}) bench->Args({dimension, copies, mode});
        }
    }
}

BENCHMARK(PastedRow)
    ->Apply(PastedSizes)
    ->ArgNames({"dim", "copies", "reference"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

// The tree of a computed 4D pass built again, on `threads` threads (the
// same tree either way); wall-clock time, since the threads' work is not the
// calling thread's CPU time.
void BspBuild(benchmark::State& state) {
    auto system = MakeGeneratedSystem(4, static_cast<int>(state.range(0)), kSeed);
    system->ComputeEquilibria();
    const int threads_before = ComputationThreads();
    SetComputationThreads(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        system->BuildBsp();
        benchmark::DoNotOptimize(system->BspPieces().size());
    }
    SetComputationThreads(threads_before);
    state.counters["pieces"] = static_cast<double>(system->BspPieces().size());
}

BENCHMARK(BspBuild)
    ->ArgsProduct({{246, 1000}, {1, 2}})
    ->ArgNames({"phases", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace molvex

BENCHMARK_MAIN();
