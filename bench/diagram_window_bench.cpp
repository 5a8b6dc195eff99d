// One rotation frame in the real diagram window, offscreen: the arrow key
// turns the model, the document tells the window, and the window redraws its
// view (angles, projection, draw order and the paint into the view's image).
// "WithScreenCopy" also paints the widget, which copies the image.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "bench/window_fixture.h"
#include "core/system_model.h"
#include "tests/support/generated_systems.h"
#include "ui/document.h"
#include "ui/pages/display_tab.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/diagram_window.h"

namespace molvex {
namespace {

// The diagram window turned by its arrow key, as the user turns it.
void TurnLeft(DiagramWindowFixture& fixture) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&fixture.Window(), &press);
}

void RotationFrame(benchmark::State& state) {
    DiagramWindowFixture fixture(static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    if (!fixture.Drawn()) state.SkipWithError("the diagram was not drawn");
    for (auto _ : state) {
        TurnLeft(fixture);
        benchmark::DoNotOptimize(fixture.View().Image().constBits());
    }
    fixture.Count(state);
}

void RotationFrameWithScreenCopy(benchmark::State& state) {
    DiagramWindowFixture fixture(static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    if (!fixture.Drawn()) state.SkipWithError("the diagram was not drawn");
    for (auto _ : state) {
        TurnLeft(fixture);
        fixture.View().repaint();
    }
    fixture.Count(state);
}

// The paint alone at the default view, for comparison with the frame.
void RedrawOnly(benchmark::State& state) {
    DiagramWindowFixture fixture(static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    for (auto _ : state) {
        fixture.View().Redraw();
        benchmark::DoNotOptimize(fixture.View().Image().constBits());
    }
    fixture.Count(state);
}

// What the frame costs without the paint: the turn and the stages it makes
// stale.
void RotationStagesOnly(benchmark::State& state) {
    DiagramWindowFixture fixture(static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    SystemModel& model = fixture.Model();
    for (auto _ : state) {
        model.RotateLeft(false);
        model.UpdateAngles();
        model.UpdateProjection();
        model.UpdateDrawOrder();
        benchmark::DoNotOptimize(model.DrawOrder().data());
    }
    fixture.Count(state);
}

// Opening the controller page on a table whose set-up is made: the display
// tab is filled, the diagram window shows and draws the model for the first
// time (the whole equilibrium pass, the BSP tree and the first paint).
void OpenController(benchmark::State& state) {
    const int dimension = static_cast<int>(state.range(0));
    const int phases = static_cast<int>(state.range(1));
    Document document(nullptr);
    DiagramWindow window(document);
    DisplayTab tab(document);
    for (auto _ : state) {
        state.PauseTiming();
        window.hide();
        document.SetModel(MakeGeneratedSystem(dimension, phases, kBenchSeed));
        state.ResumeTiming();
        tab.Enter();
        window.ShowForModel();
        benchmark::DoNotOptimize(window.View()->Image().constBits());
    }
    if (!window.View()->HasDiagram()) state.SkipWithError("the diagram was not drawn");
    state.counters["pieces"] = static_cast<double>(document.Model()->BspPieces().size());
}

// The goals are medians: run with --benchmark_repetitions=10.
BENCHMARK(OpenController)->Apply(InThreeAndFourDimensions);
BENCHMARK(RotationFrame)->Apply(InThreeAndFourDimensions);
BENCHMARK(RedrawOnly)->Apply(InThreeAndFourDimensions);
BENCHMARK(RotationStagesOnly)->Apply(InThreeAndFourDimensions);
BENCHMARK(RotationFrameWithScreenCopy)->Apply(InThreeAndFourDimensions);

}  // namespace
}  // namespace molvex

int main(int argc, char** argv) { return molvex::RunBenchmarksOffscreen(argc, argv); }
