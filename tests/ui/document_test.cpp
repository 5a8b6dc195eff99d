// The document brings the model up to date for every view: a long search
// runs off the window's thread behind a progress box that can stop it, and a
// stopped search leaves the last result where it was.
#include "ui/document.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/system_model.h"
#include "tests/support/generated_systems.h"
#include "tests/ui/example_models.h"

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
    void AQuickSearchShowsNoProgress();
    void ALongSearchCanBeStoppedAndKeepsTheLastDiagram();
};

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
    model.CalcList().back()->SetLogA(-2);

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
