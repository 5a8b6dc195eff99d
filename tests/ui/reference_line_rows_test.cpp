// The reference lines in the phase settings tab: listed after the phases with
// their own style, restyled and hidden through the tab's editors as one edit
// of the document each, which the diagram is drawn from.
#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "core/reference_lines.h"
#include "core/stage_pipeline.h"
#include "tests/core/recording_canvas.h"
#include "tests/ui/change_spy.h"
#include "tests/ui/child_control.h"
#include "tests/ui/example_models.h"
#include "tests/ui/scripted_prompts.h"
#include "ui/document.h"
#include "ui/pages/phase_settings_tab.h"
#include "ui/radio_group.h"

using namespace molvex;

namespace {

// The list's columns the lines fill differently.
constexpr int kNameColumn = 0, kColorColumn = 1, kStyleColumn = 7, kShowLabelColumn = 8,
              kAlwaysShowColumn = 9, kExcludeColumn = 10;

}  // namespace

// Every test starts from the same model with two reference lines, shown in a live phase settings
// tab whose edits go to a Document.
class ReferenceLineRowsTest : public QObject {
    Q_OBJECT

private slots:
    // The change spy is created last, so the setup's own changes are not counted;
    // LinesAreListedAfterThePhases relies on this when it expects zero changes.
    void init();
    // Tears down in reverse order of creation, so the spy and the tab, both built on the document,
    // go before it.
    void cleanup();

    void LinesAreListedAfterThePhases();
    void StyleColourAndLabelOfALineAreEditsOfTheDiagram();
    void ASelectionWithALineLeavesTheComputationsFlagsAlone();
    void TheLinesExplanationFollowsTheLanguage();

private:
    SystemModel& Model() { return *document_->Model(); }
    int PhaseCount() { return static_cast<int>(Model().DiagramPhases().size()); }
    Phase& Line(int i) { return Model().ReferenceLineAt(i); }
    // The lines follow the phases in the table, so line i sits at row PhaseCount() + i.
    int LineRow(int i) { return PhaseCount() + i; }
    template <class T>
    T* Child(const char* name) {
        return ChildControl<T>(*tab_, name);
    }
    QTableWidget* Table() { return Child<QTableWidget>("phaseTable"); }
    QString Cell(int row, int column) { return CellText(*Table(), row, column); }
    // Selects whole rows through the selection model, as a user's click would, so the tab's
    // editors follow the selection.
    void Select(const QList<int>& rows) {
        Table()->clearSelection();
        for (int row : rows) {
            Table()->selectionModel()->select(
                Table()->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Picks the style by its position among the group's radio buttons: in these tests 0 is Paint,
    // 1 Frame and 2 Invisible.
    void ChooseStyle(int item) {
        Child<RadioGroup>("styleGroup")->findChildren<QRadioButton*>()[item]->click();
    }
    // The dashes the painter draws in the reference lines' colour.
    long DarkBlueDashes() {
        RecordingCanvas canvas;
        if (!Model().DrawDiagram(canvas, false)) return -1;
        return std::count_if(
            canvas.Lines.begin(), canvas.Lines.end(),
            [](const RecordedLine& line) { return line.Color == kReferenceLineColor; });
    }

    std::unique_ptr<Document> document_;
    std::unique_ptr<PhaseSettingsTab> tab_;
    std::unique_ptr<ChangeSpy> changed_;
};

// Cu in water on pH and E, as the example says to draw it, with its two
// water lines.
void ReferenceLineRowsTest::init() {
    // The axes pH and E, which give the diagram its two water lines.
    DiagramChoices choices;
    choices.Axes = {"pH", "E", "none", "mu(Cu)"};
    auto model = ExampleModel("cu-h2o.csv", choices);
    QVERIFY(model != nullptr);
    model->SetCanvasWidth(792);
    model->SetCanvasHeight(555);
    // The stages must be updated before the model has any reference lines to count.
    QVERIFY(UpdateModelStages(*model));
    QCOMPARE(model->ReferenceLines().size(), std::size_t{2});
    document_ = std::make_unique<Document>(nullptr);
    document_->SetModel(std::move(model));
    tab_ = std::make_unique<PhaseSettingsTab>(*document_);
    tab_->show();
    tab_->Enter();
    changed_ = std::make_unique<ChangeSpy>(*document_);
}

void ReferenceLineRowsTest::cleanup() {
    changed_.reset();
    tab_.reset();
    document_.reset();
}

void ReferenceLineRowsTest::LinesAreListedAfterThePhases() {
    // Two extra rows, one for each reference line.
    QCOMPARE(Table()->rowCount(), PhaseCount() + 2);
    for (int i = 0; i < 2; ++i) {
        const int row = LineRow(i);
        QCOMPARE(Cell(row, kNameColumn), QString::fromStdString(Line(i).Name()));
        // Italic names and a tooltip set the line rows apart; a phase row, such as row 0, stays
        // upright.
        QVERIFY(Table()->item(row, kNameColumn)->font().italic());
        QVERIFY(!Table()->item(row, kNameColumn)->toolTip().isEmpty());
        QCOMPARE(Table()->item(row, kColorColumn)->background().color(), QColor(0, 0, 160));
        QCOMPARE(Cell(row, kStyleColumn), QStringLiteral("Paint"));
        QCOMPARE(Cell(row, kShowLabelColumn), QStringLiteral("Yes"));
        // A line takes no part in the computation: no flags of it.
        QCOMPARE(Cell(row, kAlwaysShowColumn), QString());
        QCOMPARE(Cell(row, kExcludeColumn), QString());
    }
    QVERIFY(!Table()->item(0, kNameColumn)->font().italic());
    // Filling the table is not an edit, so the document records no change.
    QCOMPARE(changed_->All(), 0);
}

void ReferenceLineRowsTest::StyleColourAndLabelOfALineAreEditsOfTheDiagram() {
    const long both_lines = DarkBlueDashes();
    // Both lines come out as many short dashes, so more than 20 segments in the colour shows that
    // they were drawn.
    QVERIFY(both_lines > 20);
    Select({LineRow(0)});
    QCOMPARE(Child<RadioGroup>("styleGroup")->CurrentIndex(), 0);
    QVERIFY(Child<QCheckBox>("showLabelCheck")->isChecked());

    // Unticking the label is one edit of the document, with one redraw.
    Child<QCheckBox>("showLabelCheck")->click();
    QVERIFY(!Line(0).ShowLabel());
    QCOMPARE(Cell(LineRow(0), kShowLabelColumn), QStringLiteral("No"));
    QCOMPARE(changed_->Redraws(), 1);

    {
        // The braces end the scripted prompts here, so their check for a leftover answer or
        // unexpected prompt runs before the asserts below.
        ScriptedPrompts choose{QColor(200, 0, 0)};
        QTest::mouseClick(Child<QAbstractButton>("changePhaseColorButton"), Qt::LeftButton);
        QCOMPARE(choose.Asked()[0].Color.Initial, QColor(0, 0, 160));
    }
    QCOMPARE(Line(0).Color(), MakeColor(200, 0, 0));
    QCOMPARE(Line(1).Color(), kReferenceLineColor);
    QCOMPARE(Table()->item(LineRow(0), kColorColumn)->background().color(), QColor(200, 0, 0));
    QCOMPARE(changed_->Redraws(), 2);
    const long one_line = DarkBlueDashes();
    QVERIFY(one_line > 0 && one_line < both_lines);

    // Hidden: the other line is all that is left in dark blue or red.
    ChooseStyle(2);
    QCOMPARE(Line(0).Style(), DrawStyle::Invisible);
    QCOMPARE(Cell(LineRow(0), kStyleColumn), QStringLiteral("Invisible"));
    QCOMPARE(changed_->Redraws(), 3);
    QCOMPARE(DarkBlueDashes(), one_line);
    Select({LineRow(1)});
    ChooseStyle(2);
    QCOMPARE(DarkBlueDashes(), 0L);
    ChooseStyle(0);
    QCOMPARE(DarkBlueDashes(), one_line);
    // Five edits of the phases: the label, the colour and three style changes.
    QCOMPARE(changed_->Count(Change::Phases), 5);
}

// A selection holding a line disables the always-show and exclude flags, yet still applies the
// style to every row in it, as one redraw.
void ReferenceLineRowsTest::ASelectionWithALineLeavesTheComputationsFlagsAlone() {
    auto* always = Child<QCheckBox>("alwaysShowCheck");
    auto* exclude = Child<QCheckBox>("excludeCheck");
    Select({0});
    QVERIFY(always->isEnabled() && exclude->isEnabled());
    Select({0, LineRow(1)});
    QVERIFY(!always->isEnabled() && !exclude->isEnabled());
    // What the selection shares still applies to every row in it.
    ChooseStyle(1);
    QCOMPARE(Model().DiagramPhases()[0]->Style(), DrawStyle::Frame);
    QCOMPARE(Line(1).Style(), DrawStyle::Frame);
    QCOMPARE(changed_->Redraws(), 1);
    Select({1});
    // A selection of phases alone enables the flags again.
    QVERIFY(always->isEnabled() && exclude->isEnabled());
}

// Installing a translator posts a LanguageChange event, and sendPostedEvents delivers it at once,
// so the tooltip must be rebuilt in the new language and rebuilt again once the translator is
// removed. The load fails the test if the file is not found beside the executable.
void ReferenceLineRowsTest::TheLinesExplanationFollowsTheLanguage() {
    const QString english = Table()->item(LineRow(0), kNameColumn)->toolTip();
    QTranslator japanese;
    QVERIFY(japanese.load(QStringLiteral("molvex_ja"), QCoreApplication::applicationDirPath() +
                                                           QStringLiteral("/translations")));
    QVERIFY(QCoreApplication::installTranslator(&japanese));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QString translated = Table()->item(LineRow(0), kNameColumn)->toolTip();
    QCoreApplication::removeTranslator(&japanese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QVERIFY(translated.startsWith(QString::fromUtf8("参照線")));
    QCOMPARE(Table()->item(LineRow(0), kNameColumn)->toolTip(), english);
    // Retranslating leaves the line row's italic font in place.
    QVERIFY(Table()->item(LineRow(0), kNameColumn)->font().italic());
}

// Builds the application object the widgets need and runs every private slot in turn.
QTEST_MAIN(ReferenceLineRowsTest)
#include "reference_line_rows_test.moc"
