// How long one computation pass takes on generated systems of 20 to 246
// phases in two, three and four dimensions. The counters tell how much the
// pass found, so that a faster search can be compared on the same work.
#include <benchmark/benchmark.h>

#include "core/system_model.h"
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

}  // namespace
}  // namespace molvex

BENCHMARK_MAIN();
