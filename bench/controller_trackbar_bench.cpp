// The controller page's trackbars driven as the user drives them, offscreen:
// a move of the slider reaches its tab when control is back in the event
// loop, the tab changes the model and tells the document, and the diagram
// window redraws (the whole pass and the paint into its view's image).
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QSlider>
#include <QTableWidget>
#include <QTreeWidget>
#include <array>
#include <cmath>

#include "bench/window_fixture.h"
#include "ui/pages/parameters_tab.h"
#include "ui/pages/phase_settings_tab.h"
#include "ui/widgets/range_trackbar.h"

namespace molvex {
namespace {

// Moves `slider` one position back and forth (up from its lowest), as a
// slow drag does, and lets
// the event loop hand the move to the trackbar's owner.
class SliderSteps {
public:
    explicit SliderSteps(QSlider& slider)
        : slider_(slider),
          from_(slider.value()),
          to_(slider.value() > slider.minimum() ? from_ - 1 : from_ + 1) {}
    void Step() {
        forward_ = !forward_;
        slider_.setValue(forward_ ? to_ : from_);
        QApplication::processEvents();
    }

private:
    QSlider& slider_;
    int from_, to_;
    bool forward_ = false;
};

QSlider& SliderOf(QWidget& owner, const char* trackbar) {
    auto* bar = owner.findChild<RangeTrackbar*>(QString::fromLatin1(trackbar));
    return *bar->findChild<QSlider*>(QStringLiteral("trackbarSlider"));
}

// Runs steps of `slider` and checks that each one reached the model.
void RunSteps(benchmark::State& state, DiagramWindowFixture& fixture, QSlider& slider) {
    SliderSteps steps(slider);
    std::int64_t redraws = 0;
    QObject::connect(&fixture.GetDocument(), &Document::Changed, [&redraws] { ++redraws; });
    for (auto _ : state) {
        steps.Step();
        benchmark::DoNotOptimize(fixture.View().Image().constBits());
    }
    if (redraws != state.iterations()) state.SkipWithError("a step did not reach the model");
    fixture.Count(state);
}

// One step of the log-activity trackbar with one phase of the middle of the
// list selected.
void LogActivityStep(benchmark::State& state) {
    DiagramWindowFixture fixture(static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    if (!fixture.Drawn()) state.SkipWithError("the diagram was not drawn");
    PhaseSettingsTab tab(fixture.GetDocument());
    tab.Enter();
    auto* list = tab.findChild<QTableWidget*>(QStringLiteral("phaseTable"));
    list->selectionModel()->select(list->model()->index(static_cast<int>(state.range(1)) / 2, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    RunSteps(state, fixture, SliderOf(tab, "logActivityTrackbar"));
}

// The same change made on the model directly, without the control and the
// tab: what the step costs beyond the redraw.
void LogActivityStepWithoutControl(benchmark::State& state) {
    DiagramWindowFixture fixture(static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    if (!fixture.Drawn()) state.SkipWithError("the diagram was not drawn");
    Phase& phase = fixture.Model().DiagramPhaseAt(static_cast<int>(state.range(1) / 2));
    bool forward = false;
    for (auto _ : state) {
        forward = !forward;
        fixture.GetDocument().Edit([&](SystemModel&) { phase.SetLogA(forward ? -0.1 : 0); });
        QApplication::processEvents();
        benchmark::DoNotOptimize(fixture.View().Image().constBits());
    }
    fixture.Count(state);
}

// One step of the temperature on the parameters tab (no temperature axis:
// the temperature is the first row of the parameter list). Every phase's
// energy is worked out anew and the whole diagram computed again.
void TemperatureStep(benchmark::State& state) {
    DiagramWindowFixture fixture(static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    if (!fixture.Drawn()) state.SkipWithError("the diagram was not drawn");
    ParametersTab tab(fixture.GetDocument());
    tab.Enter();
    auto* list = tab.findChild<QTreeWidget*>(QStringLiteral("parameterList"));
    list->setCurrentItem(list->topLevelItem(0));
    RunSteps(state, fixture, SliderOf(tab, "parameterTrackbar"));
}

// One step of the constant term of a cut plane through the middle of the
// last display axis: a 3D diagram becomes a 2D section, a 4D diagram (with a
// projection axis) a 3D one.
void CutConstantStep(benchmark::State& state) {
    DiagramWindowFixture fixture(static_cast<int>(state.range(0)),
                                 static_cast<int>(state.range(1)));
    const int last_axis = state.range(0) == 3 ? kSlotZ : kSlotW;
    std::array<double, 4> coefficients{};
    coefficients[last_axis] = 1;
    const Axis& axis = fixture.Model().DisplayAxis(last_axis);
    const double middle = std::round((axis.LowerLimit() + axis.UpperLimit()) / 2);
    if (fixture.GetDocument().Edit(
            [&](SystemModel& model) { return model.AddCutPlane(coefficients, middle); })) {
        state.SkipWithError("the cut plane was refused");
        return;
    }
    ParametersTab tab(fixture.GetDocument());
    tab.Enter();
    tab.findChild<QListWidget*>(QStringLiteral("cutList"))->setCurrentRow(0);
    RunSteps(state, fixture, SliderOf(tab, "constTermTrackbar"));
}

// The goals are medians: run with --benchmark_repetitions=5.
BENCHMARK(LogActivityStep)->Apply(InThreeAndFourDimensions);
BENCHMARK(TemperatureStep)->Apply(InThreeAndFourDimensions);
BENCHMARK(CutConstantStep)->Apply(InThreeAndFourDimensions);
BENCHMARK(LogActivityStepWithoutControl)->Apply(InThreeAndFourDimensions);

}  // namespace
}  // namespace molvex

int main(int argc, char** argv) { return molvex::RunBenchmarksOffscreen(argc, argv); }
