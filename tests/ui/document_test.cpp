// The document is the one way the window changes the model: an edit reaches
// every view it concerns, once, and a refused one none. It brings the model
// up to date for every view: a long search runs off the window's thread
// behind a progress box that can stop it, and a stopped search leaves the
// last result where it was.
#include "ui/document.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include "core/system_model.h"
#include "tests/support/generated_systems.h"
#include "tests/ui/change_spy.h"
#include "tests/ui/example_models.h"
#include "tests/ui/scripted_prompts.h"
#include "ui/number_entry.h"
#include "ui/pages/display_tab.h"
#include "ui/pages/parameters_tab.h"
#include "ui/pages/phase_settings_tab.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/diagram_window.h"

using molvex::Document;

namespace {

std::vector<std::array<double, 4>> PointCoordinates(const molvex::SystemModel& model) {
    std::vector<std::array<double, 4>> coordinates;
    for (const auto& point : model.Points())
        coordinates.push_back({point->X, point->Y, point->Z, point->W});
    return coordinates;
}

// The progress box while it is shown; null before and after.
QProgressDialog* ShownProgress() {
    auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

}  // namespace

class DocumentTest : public QObject {
    Q_OBJECT

private slots:
    void AnEditReachesTheViewsItConcerns();
    void ARefusedEditChangesNothingAndIsNotTold();
    void EditsInsideAnEditAreToldOnce();
    void AQuickSearchShowsNoProgress();
    void ALongSearchCanBeStoppedAndKeepsTheLastDiagram();
};

namespace {

// The diagram window and the controller's tabs on one document, as the main
// window holds them.
struct Controller {
    QWidget window;
    Document document{&window};
    std::unique_ptr<molvex::DiagramWindow> diagram;
    std::unique_ptr<molvex::DisplayTab> display;
    std::unique_ptr<molvex::PhaseSettingsTab> phases;
    std::unique_ptr<molvex::ParametersTab> parameters;

    explicit Controller(const char* example) {
        document.SetModel(molvex::ExampleModel(example));
        diagram = std::make_unique<molvex::DiagramWindow>(document);
        display = std::make_unique<molvex::DisplayTab>(document);
        phases = std::make_unique<molvex::PhaseSettingsTab>(document);
        parameters = std::make_unique<molvex::ParametersTab>(document);
        diagram->ShowForModel();
        display->Enter();
        phases->Enter();
        parameters->Enter();
    }
    qint64 PictureKey() const {
        return diagram->findChild<molvex::DiagramView*>()->Image().cacheKey();
    }
    template <class T>
    T* Child(QWidget& parent, const char* name) {
        T* child = parent.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) qFatal("no control %s", name);
        return child;
    }
    void TypeAndApply(QWidget& tab, const char* edit, const QString& text, const char* button) {
        Child<QLineEdit>(tab, edit)->setText(text);
        QTest::mouseClick(Child<QAbstractButton>(tab, button), Qt::LeftButton);
    }
    void SelectTemperatureRow() {
        auto* list = Child<QTreeWidget>(*parameters, "parameterList");
        list->setCurrentItem(list->topLevelItem(0));
    }
    QString DeltaGCell(int row) {
        return Child<QTableWidget>(*phases, "phaseTable")->item(row, 6)->text();
    }
};

}  // namespace

void DocumentTest::AnEditReachesTheViewsItConcerns() {
    Controller controller("fe-o-t.csv");
    QVERIFY(QTest::qWaitForWindowExposed(controller.diagram.get()));
    ChangeSpy changes(controller.document);

    // A temperature set on the parameters tab: the diagram is drawn again at
    // once, the phase list (whose dG depends on it) when it is next shown.
    qint64 picture = controller.PictureKey();
    const QString delta_g = controller.DeltaGCell(1);
    controller.SelectTemperatureRow();
    controller.TypeAndApply(*controller.parameters, "parameterValueEdit", QStringLiteral("900"),
                            "applyParameterValueButton");
    QCOMPARE(changes.All(), 1);
    QVERIFY(changes.Announced()[0].Has(molvex::Change::Temperature));
    QVERIFY(controller.PictureKey() != picture);
    QCOMPARE(controller.DeltaGCell(1), delta_g);
    controller.phases->ShowIfStale();
    QCOMPARE(controller.DeltaGCell(1),
             molvex::ShowNumber(controller.document.Model()->DiagramPhases()[1]->DeltaG()));
    QVERIFY(controller.DeltaGCell(1) != delta_g);

    // A display axis relabelled on the display tab: the diagram again, and the
    // cut editor, which names the axes, when the parameters tab is shown.
    picture = controller.PictureKey();
    controller.TypeAndApply(*controller.display, "xLabelEdit", QStringLiteral("iron"),
                            "applyAxisSettingsButton");
    QCOMPARE(changes.All(), 2);
    QVERIFY(changes.Announced()[1].Has(molvex::Change::DisplayAxes));
    QVERIFY(controller.PictureKey() != picture);
    auto* cut_label = controller.Child<QLabel>(*controller.parameters, "cutXAxisLabel");
    QVERIFY(cut_label->text() != QStringLiteral("iron"));
    controller.parameters->RefreshCutsIfStale();
    QCOMPARE(cut_label->text(), QStringLiteral("iron"));
}

void DocumentTest::ARefusedEditChangesNothingAndIsNotTold() {
    Controller controller("fe-o-t.csv");
    QVERIFY(QTest::qWaitForWindowExposed(controller.diagram.get()));
    ChangeSpy changes(controller.document);
    const molvex::SystemModel& model = *controller.document.Model();
    const qint64 picture = controller.PictureKey();
    const double temperature = model.Temperature();
    controller.SelectTemperatureRow();
    {
        // Beyond the bound of a temperature.
        molvex::ScriptedPrompts prompts;
        controller.TypeAndApply(*controller.parameters, "parameterValueEdit",
                                QStringLiteral("1e300"), "applyParameterValueButton");
        QCOMPARE(prompts.Kinds(), QList<molvex::Prompted>{molvex::Prompted::Error});
    }
    QCOMPARE(model.Temperature(), temperature);
    QCOMPARE(changes.All(), 0);
    QCOMPARE(controller.PictureKey(), picture);
}

void DocumentTest::EditsInsideAnEditAreToldOnce() {
    Document document(nullptr);
    document.SetModel(molvex::ExampleModel("fe-o.csv"));
    ChangeSpy changes(document);
    int told_inside = -1;
    const int returned = document.Edit([&](molvex::SystemModel& model) {
        model.RotateBy(5, 0);
        document.Edit([](molvex::SystemModel& inner) { inner.PhaseAt(0).SetLogA(-1); });
        told_inside = changes.All();
        return 7;
    });
    QCOMPARE(returned, 7);
    QCOMPARE(told_inside, 0);
    QCOMPARE(changes.All(), 1);
    QVERIFY(changes.Announced()[0].Has(molvex::Change::View));
    QVERIFY(changes.Announced()[0].Has(molvex::Change::Phases));
    // What changed outside an edit is nobody's news.
    document.Model()->RotateBy(5, 0);
    document.Edit([](molvex::SystemModel&) {});
    QCOMPARE(changes.All(), 1);
}

void DocumentTest::AQuickSearchShowsNoProgress() {
    QWidget window;
    Document document(&window);
    document.SetModel(molvex::ExampleModel("fe-cr-o.csv"));
    bool progress_seen = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] { progress_seen = progress_seen || ShownProgress(); });
    watch.start(1);
    QVERIFY(document.BringUpToDate());
    QVERIFY(!progress_seen);
    QVERIFY(!document.Model()->Points().empty());
    QVERIFY(!document.IsComputing());
}

void DocumentTest::ALongSearchCanBeStoppedAndKeepsTheLastDiagram() {
    QWidget window;
    Document document(&window);
    // Many phases and the full enumeration: seconds of work, stopped at once.
    document.SetModel(molvex::MakeGeneratedSystem(3, 1500, 7));
    molvex::SystemModel& model = *document.Model();
    QVERIFY(document.BringUpToDate());
    const auto before = PointCoordinates(model);
    model.SetSearch(molvex::SearchMode::Reference);
    model.CalcListAt(model.CalcListSize() - 1).SetLogA(-2);

    bool was_computing = false;
    bool bar_named = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        QProgressDialog* progress = ShownProgress();
        if (progress == nullptr) return;
        was_computing = document.IsComputing();
        bar_named = !progress->findChild<QProgressBar*>()->accessibleName().isEmpty();
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        answer.stop();
    });
    answer.start(20);
    QVERIFY(!document.BringUpToDate());
    QVERIFY(was_computing);
    QVERIFY(bar_named);
    QVERIFY(!document.IsComputing());
    QCOMPARE(PointCoordinates(model), before);
    QVERIFY(model.Stages().EnergiesChanged);  // the next drawing tries again
}

QTEST_MAIN(DocumentTest)
#include "document_test.moc"
