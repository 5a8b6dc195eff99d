// What the user waits for while turning or editing a three-dimensional
// diagram: one rotation step (angles, projection, draw order and the paint
// into an 800 × 600 image), and a full paint after an energy change (the
// equilibrium computation, the BSP tree and everything a rotation costs).
// The paint alone, of 3D and 4D diagrams whose stages are up to date, is what
// the canvas and the painter cost by themselves.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "core/system_model.h"
#include "render/headless_app.h"
#include "render/image_export.h"
#include "render/qt_canvas.h"
#include "tests/support/generated_systems.h"

namespace molvex {
namespace {

constexpr std::uint32_t kSeed = 20240601;
constexpr int kWidth = 800, kHeight = 600;

// A generated system of `phases` phases (3D unless told otherwise), computed
// once, painting into an 800 × 600 image as the diagram window does.
class ImageFixture {
public:
    explicit ImageFixture(int phases, int dimension = 3)
        : system_(MakeGeneratedSystem(dimension, phases, kSeed)),
          image_(MakeCanvasImage(kWidth, kHeight)),
          painter_(&image_),
          canvas_(painter_) {
        system_->SetCanvasWidth(kWidth);
        system_->SetCanvasHeight(kHeight);
        Paint();
    }

    SystemModel& System() { return *system_; }
    bool Paint() { return system_->DrawDiagram(canvas_, true); }

    void Count(benchmark::State& state) const {
        state.counters["planes"] = static_cast<double>(system_->Planes().size());
        state.counters["pieces"] = static_cast<double>(system_->BspPieces().size());
    }

private:
    std::unique_ptr<SystemModel> system_;
    QImage image_;
    QPainter painter_;
    QtCanvas canvas_;
};

void RotationStep(benchmark::State& state) {
    ImageFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture.System().RotateBy(1, 0);
        benchmark::DoNotOptimize(fixture.Paint());
    }
    fixture.Count(state);
}

// The same step without the paint: what the stages alone cost.
void RotationStagesOnly(benchmark::State& state) {
    ImageFixture fixture(static_cast<int>(state.range(0)));
    SystemModel& system = fixture.System();
    for (auto _ : state) {
        system.RotateBy(1, 0);
        system.UpdateAngles();
        system.UpdateProjection();
        system.UpdateDrawOrder();
        benchmark::DoNotOptimize(system.DrawOrder().data());
    }
    fixture.Count(state);
}

// A log activity edit on one phase: the whole computation and the paint.
void PaintAfterEnergyChange(benchmark::State& state) {
    ImageFixture fixture(static_cast<int>(state.range(0)));
    SystemModel& system = fixture.System();
    Phase& phase = system.DiagramPhaseAt(static_cast<int>(system.DiagramPhases().size()) - 1);
    const double original = phase.LogA();
    bool shifted = false;
    for (auto _ : state) {
        shifted = !shifted;
        phase.SetLogA(shifted ? original + 0.1 : original);
        benchmark::DoNotOptimize(fixture.Paint());
    }
    fixture.Count(state);
}

// The paint of a diagram whose stages are all up to date: only the painter
// and the canvas.
void PaintOnly(benchmark::State& state) {
    ImageFixture fixture(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fixture.Paint());
    fixture.Count(state);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    for (int phases : {20, 50, 100, 246}) bench->Arg(phases);
}

void DimensionsAndSizes(benchmark::internal::Benchmark* bench) {
    for (int dimension : {3, 4}) {
        for (int phases : {100, 246}) bench->Args({dimension, phases});
    }
}

BENCHMARK(RotationStep)->Apply(Sizes)->ArgName("phases")->Unit(benchmark::kMillisecond);
BENCHMARK(RotationStagesOnly)->Apply(Sizes)->ArgName("phases")->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintAfterEnergyChange)
    ->Apply(Sizes)
    ->ArgName("phases")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);
BENCHMARK(PaintOnly)
    ->Apply(DimensionsAndSizes)
    ->ArgNames({"dim", "phases"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molvex

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    molvex::HeadlessGuiApp app;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
