// Importing a large file of computed entries: 100 000 entries of a
// five-element system as the field's tools write them, each with energy
// adjustments and a small crystal structure that the import passes over. The
// file is made in memory once; the benchmark times reading it and making the
// table, and the table's reading by the data table reader.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/data_table.h"
#include "core/entry_import.h"

namespace molvex {
namespace {

constexpr const char* kElements[] = {"Li", "Mn", "Fe", "P", "O"};

std::string Entry(std::mt19937& random, int index) {
    std::uniform_int_distribution<int> amount(0, 4);
    std::uniform_real_distribution<double> energy(-8, -1);
    std::string composition, sites;
    int atoms = 0;
    for (const char* element : kElements) {
        const int n = index < 5 ? (element == kElements[index] ? 2 : 0) : amount(random);
        if (n == 0) continue;
        composition += std::string(composition.empty() ? "" : ", ") + "\"" + element +
                       "\": " + std::to_string(n) + ".0";
        for (int k = 0; k < n; ++k) {
            sites += std::string(sites.empty() ? "" : ", ") + "{\"species\": [{\"element\": \"" +
                     element +
                     "\", \"occu\": 1}], \"abc\": [0.125, 0.25, 0.5], \"xyz\": [0.5, 1.0, 2.0], "
                     "\"label\": \"" +
                     element + "\", \"properties\": {}}";
        }
        atoms += n;
    }
    if (atoms == 0) return Entry(random, index);
    return "{\"@module\": \"pymatgen.entries.computed_entries\", \"@class\": "
           "\"ComputedStructureEntry\", \"energy\": " +
           std::to_string(energy(random) * atoms) + ", \"composition\": {" + composition +
           "}, \"energy_adjustments\": [{\"@class\": \"ConstantEnergyAdjustment\", \"value\": "
           "-0.687, \"name\": \"MP Anion Correction\"}], \"parameters\": {\"run_type\": "
           "\"GGA+U\"}, \"data\": {\"oxide_type\": \"oxide\"}, \"entry_id\": \"mp-" +
           std::to_string(index) +
           "\", \"correction\": -0.687, \"structure\": {\"lattice\": {\"matrix\": [[4.0, 0.0, "
           "0.0], [0.0, 4.0, 0.0], [0.0, 0.0, 4.0]], \"pbc\": [true, true, true]}, \"sites\": [" +
           sites + "]}}";
}

const std::string& EntryFile(int count) {
    static std::string text;
    static int made = 0;
    if (made != count) {
        std::mt19937 random(20240601);
        text = "[";
        for (int i = 0; i < count; ++i) text += (i > 0 ? ",\n" : "\n") + Entry(random, i);
        text += "\n]\n";
        made = count;
    }
    return text;
}

void BM_ImportEntries(benchmark::State& state) {
    const std::string& file = EntryFile(static_cast<int>(state.range(0)));
    EntryImportOptions options;
    options.AllEntries = state.range(1) != 0;
    EntryImportResult result;
    for (auto _ : state) {
        result = ImportEntryFile(file, options);
        benchmark::DoNotOptimize(result);
    }
    state.counters["MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["phases"] = result.Phases;
    if (result.Refusal) state.SkipWithError(result.Refusal->English().c_str());
}
BENCHMARK(BM_ImportEntries)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// The imported table of every entry, read as the window's Next reads it.
void BM_ReadImportedTable(benchmark::State& state) {
    EntryImportOptions options;
    options.AllEntries = true;
    const EntryImportResult imported = ImportEntryFile(EntryFile(100000), options);
    for (auto _ : state) {
        DataTableResult table = ReadDataTable(imported.Rows, RandomSeed::Of(1));
        benchmark::DoNotOptimize(table);
    }
    state.counters["phases"] = imported.Phases;
}
BENCHMARK(BM_ReadImportedTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molvex

BENCHMARK_MAIN();
