// The phase settings tab driven headless on the example tables: the list and
// its columns, what a selection shows (and that showing writes nothing), the
// energy editors with their questions, units and bounds, the flags, style and colour,
// the log-activity trackbar and its range, and the stale list.
#include "ui/pages/phase_settings_tab.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/magnitudes.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/ui/change_spy.h"
#include "tests/ui/child_control.h"
#include "tests/ui/example_models.h"
#include "tests/ui/marking_translator.h"
#include "tests/ui/scripted_prompts.h"
#include "tests/ui/unnamed_controls.h"
#include "ui/document.h"
#include "ui/number_entry.h"
#include "ui/radio_group.h"
#include "ui/widgets/range_trackbar.h"

using namespace molvex;

namespace {

// Each value picks an example table and diagram choices for Prepared: FeO uses fixed energies,
// FeOTemperatureData uses the same system with temperature-dependent data, FeOTemperatureAxis also
// puts temperature on an axis, and FeCrOAtZeroKelvin uses a chemical-potential diagram at 0 K.
enum class SetUp { FeO, FeOTemperatureData, FeOTemperatureAxis, FeCrOAtZeroKelvin };

// Builds a model from an example file and runs the stage pipeline once, so energies and colours
// exist before the tab sees it. It returns null if either the file cannot be loaded or a stage
// fails, and Open turns that null into a failed QVERIFY.
std::unique_ptr<SystemModel> Prepared(SetUp set_up) {
    DiagramChoices choices;
    // fe-o.csv is the default; only the cases below replace it. SetUp::FeO keeps both this file
    // and the default choices.
    const char* file = "fe-o.csv";
    switch (set_up) {
        case SetUp::FeO: break;
        case SetUp::FeOTemperatureData: file = "fe-o-t.csv"; break;
        case SetUp::FeOTemperatureAxis:
            file = "fe-o-t.csv";
            choices.TemperatureAxis = TemperatureAxisMode::Temperature;
            break;
        case SetUp::FeCrOAtZeroKelvin:
            file = "fe-cr-o.csv";
            // Two chemical-potential axes; the two unused slots are filled with "none".
            choices.Axes = {"mu(Fe)", "mu(Cr)", "none", "none"};
            choices.Temperature = 0;
            break;
    }
    auto model = ExampleModel(file, choices);
    if (model == nullptr) return nullptr;
    // As after the diagram window's first drawing: energies and colours made.
    if (!UpdateModelStages(*model)) return nullptr;
    return model;
}

// Everything the tab may write to a phase.
struct PhaseState {
    // Holds every field the tab can change, so comparing two snapshots shows whether an action
    // wrote anything at all.
    std::string Name;
    double DeltaG0, DeltaH0, DeltaS0, LogA, Lower, Upper;
    PackedColor Color;
    DrawStyle Style;
    bool ShowLabel, AlwaysShow, Excluded;
    // The defaulted comparison checks every field, and the doubles must match exactly, so even a
    // rounding write through an editor would make two snapshots differ.
    bool operator==(const PhaseState&) const = default;
};

// Takes one PhaseState per diagram phase, in diagram order, so the snapshot lines up with the
// table rows.
std::vector<PhaseState> StateOf(const SystemModel& model) {
    std::vector<PhaseState> states;
    for (const Phase* p : model.DiagramPhases()) {
        states.push_back({p->Name(), p->DeltaG0(), p->DeltaH0(), p->DeltaS0(), p->LogA(),
                          p->LogALowerLimit(), p->LogAUpperLimit(), p->Color(), p->Style(),
                          p->ShowLabel(), p->AlwaysShow(), p->ExcludedFromCalc()});
    }
    return states;
}

using Rows = QList<int>;
using Numbers = QList<double>;
// In fe-o-t.csv at 298.15 K: FeO dG0 -251.4, dH0 -272; Fe3O4 -1015.4, -1118.4.
constexpr int kFeO = 1;
// Diagram rows used throughout; row 0 is a third phase that most tests leave alone.
constexpr int kFe3O4 = 2;
// The temperature of the file data. At this temperature dG equals dG0, and dS0 = (dH0 - dG0) / T;
// the expected numbers below rely on both.
constexpr double kFileTemperature = 298.15;

// The box that refuses `typed` as a value of `quantity`.
QString BoundMessage(Quantity quantity, const char* typed) {
    // Gets the exact refusal text from the same check the tab is expected to use, so the tests
    // follow any change in the wording of the bounds. The parsed value and the typed text both go
    // to the check.
    const std::optional<UserMessage> refusal =
        CheckMagnitude(quantity, std::strtod(typed, nullptr), typed);
    // A typed value that is within its bound would make the row meaningless, so the whole run
    // stops instead of passing quietly.
    if (!refusal) qFatal("%s is within its bound", typed);
    return QString::fromStdString(refusal->English());
}

}  // namespace

// QTest::addColumn and QFETCH need these custom types registered as metatypes; without the
// registration the data columns would not compile.
Q_DECLARE_METATYPE(SetUp)
using PhaseAction = std::function<void(SystemModel&)>;
Q_DECLARE_METATYPE(PhaseAction)

class PhaseSettingsTabTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so each row starts from a fresh document,
    // tab and spy.
    void cleanup();

    void ListAndEditorsFollowTheSetUp_data();
    void ListAndEditorsFollowTheSetUp();
    void ListColumnsAndSelection();
    void EveryControlHasAnAccessibleName();
    void ASelectionShowsWhatThePhasesShare_data();
    void ASelectionShowsWhatThePhasesShare();
    void EnergyEditors_data();
    void EnergyEditors();
    void TextThatIsNotANumberChangesNothing_data();
    void TextThatIsNotANumberChangesNothing();
    void ANumberBeyondItsBoundChangesNothing_data();
    void ANumberBeyondItsBoundChangesNothing();
    void EnterInTheLabelEditRenames();
    void AGrayedBoxSetsEveryPhaseAndThenToggles();
    void PickingAStyleSetsEverySelectedPhase();
    void ColourDialogOffersTheShownColourOnly();
    void TrackbarRangeFollowsTheSelection();
    void DraggingTheTrackbarSetsTheActivity();
    void AMixedActivityIsSetByClickingThenDragging();
    void TrackbarEndsGoToTheSelectedPhases();
    void ALowerEndBeyondAPhasesUpperEndKeepsItsTrackbarUsable();
    void ATrackbarEndBeyondTheBoundIsRefused();
    void AStaleListIsFilledAgainWhenShown();
    void TextsTheTabSetsFollowTheLanguage();

private:
    // Order matters here. The model is set before the tab is built, so the tab fills its list from
    // it. The tab is shown and entered like a page being opened. The ChangeSpy comes last, so its
    // counts cover only what each test does afterwards.
    void Open(SetUp set_up) {
        document_ = std::make_unique<Document>(nullptr);
        auto model = Prepared(set_up);
        QVERIFY(model != nullptr);
        document_->SetModel(std::move(model));
        // The tab keeps a reference to the document, so the document must outlive it (see
        // cleanup).
        tab_ = std::make_unique<PhaseSettingsTab>(*document_);
        tab_->show();
        tab_->Enter();
        // Redraws() and All() on this spy are the counts the tests check: zero when an action must
        // write nothing, one per applied change.
        changed_ = std::make_unique<ChangeSpy>(*document_);
    }
    SystemModel& Model() { return *document_->Model(); }
    // Rows of the table and indexes of DiagramPhases() are taken to be the same; StateOf and the
    // cell checks depend on this.
    Phase& PhaseOf(int row) { return Model().DiagramPhaseAt(row); }
    template <class T>
    T* Child(const char* name) {
        return ChildControl<T>(*tab_, name);
    }
    QTableWidget* Table() { return Child<QTableWidget>("phaseTable"); }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
    RangeTrackbar* Trackbar() { return Child<RangeTrackbar>("logActivityTrackbar"); }
    // The inner slider of the trackbar, looked up by name. Its integer position is the log
    // activity times the trackbar's Scale.
    QSlider* Slider() { return Trackbar()->findChild<QSlider*>(QStringLiteral("trackbarSlider")); }
    QString Cell(int row, int column) { return CellText(*Table(), row, column); }
    void Click(const char* name) {
        QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton);
    }
    // Clears the selection first, so the result is exactly `rows`. An empty list leaves nothing
    // selected. Each row is selected whole, like a click on a row.
    void Select(const Rows& rows) {
        Table()->clearSelection();
        for (int row : rows) {
            Table()->selectionModel()->select(
                Table()->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Sets the text directly and moves focus to the edit. No keystrokes are sent, so nothing is
    // applied until a button or Enter does it.
    void Type(const char* edit, const QString& text) {
        Edit(edit)->setText(text);
        Edit(edit)->setFocus();
    }

    std::unique_ptr<Document> document_;
    std::unique_ptr<PhaseSettingsTab> tab_;
    std::unique_ptr<ChangeSpy> changed_;
};

// Destroys in the opposite order from Open. The spy and the tab both hold the document, so they
// must go before it.
void PhaseSettingsTabTest::cleanup() {
    changed_.reset();
    tab_.reset();
    document_.reset();
}

// ------------------------------------------------------------------ the list

void PhaseSettingsTabTest::ListAndEditorsFollowTheSetUp_data() {
    QTest::addColumn<SetUp>("set_up");
    // Columns 3 and 4 (dH0, dS0) are filled only when the data depend on the temperature.
    QTest::addColumn<bool>("shows_h0_s0");    // data that depend on the temperature
    QTest::addColumn<bool>("shows_delta_g");  // no temperature axis
    // The dG editor and its Apply button are enabled together; they are turned off both on a
    // temperature axis and at 0 K.
    QTest::addColumn<bool>("delta_g_editable");
    QTest::newRow("fixed data") << SetUp::FeO << false << true << true;
    QTest::newRow("temperature data") << SetUp::FeOTemperatureData << true << true << true;
    QTest::newRow("temperature axis") << SetUp::FeOTemperatureAxis << true << false << false;
    QTest::newRow("at 0 K") << SetUp::FeCrOAtZeroKelvin << false << true << false;
}

// Checks the last row against its phase, so that a list shorter than DiagramPhases() would fail
// both on the row count and on the values.
void PhaseSettingsTabTest::ListAndEditorsFollowTheSetUp() {
    QFETCH(SetUp, set_up);
    QFETCH(bool, shows_h0_s0);
    QFETCH(bool, shows_delta_g);
    QFETCH(bool, delta_g_editable);
    Open(set_up);
    QCOMPARE(Table()->rowCount(), static_cast<int>(Model().DiagramPhases().size()));
    const int last = Table()->rowCount() - 1;
    const Phase& phase = PhaseOf(last);
    QCOMPARE(Cell(last, 0), QString::fromStdString(phase.Name()));
    QCOMPARE(Cell(last, 2).toDouble(), phase.DeltaG0());
    // On fixed data (fe-o.csv) and at 0 K the dH0 and dS0 cells are empty rather than showing
    // zero.
    QCOMPARE(Cell(last, 3).isEmpty(), !shows_h0_s0);
    QCOMPARE(Cell(last, 4).isEmpty(), !shows_h0_s0);
    // The column shows dS0 in J/(mol K) while the phase keeps it in kJ/(mol K), hence the factor
    // 1000.
    if (shows_h0_s0) QCOMPARE(Cell(last, 4), ShowNumber(phase.DeltaS0() * 1000));
    // Defaults of a freshly loaded phase: log a 0, Paint style, label shown, not always shown, not
    // excluded.
    QCOMPARE(Cell(last, 5), QStringLiteral("0"));
    QCOMPARE(Cell(last, 6).isEmpty(), !shows_delta_g);
    QCOMPARE(Cell(last, 7), QStringLiteral("Paint"));
    QCOMPARE(Cell(last, 8), QStringLiteral("Yes"));
    QCOMPARE(Cell(last, 9), QStringLiteral("No"));
    QCOMPARE(Cell(last, 10), QStringLiteral("No"));
    QCOMPARE(Edit("deltaGEdit")->isEnabled(), delta_g_editable);
    QCOMPARE(Child<QPushButton>("applyDeltaGButton")->isEnabled(), delta_g_editable);
}

void PhaseSettingsTabTest::ListColumnsAndSelection() {
    Open(SetUp::FeOTemperatureData);
    // Two-line headers keep the columns narrow enough for the window's
    // default width; a column is widened where its header needs more.
    const QStringList captions{"Phase\nlabel",   "Color",        "dG0\n(kJ/mol)", "dH0\n(kJ/mol)",
                               "dS0\n(J/mol K)", "log a",        "dG\n(kJ/mol)",  "Style",
                               "Show\nlabel",    "Always\nshow", "Exclude"};
    // Lower limits on the column widths; each width must also cover its header's size hint.
    const QList<int> widths{80, 25, 72, 72, 80, 55, 72, 65, 65, 65, 65};
    QCOMPARE(Table()->columnCount(), captions.size());
    for (int column = 0; column < captions.size(); ++column) {
        QCOMPARE(Table()->horizontalHeaderItem(column)->text(), captions[column]);
        QVERIFY(Table()->columnWidth(column) >= widths[column]);
        QVERIFY(Table()->columnWidth(column) >=
                Table()->horizontalHeader()->sectionSizeHint(column));
        // The numeric columns (dG0, dH0, dS0, log a, dG) are right-aligned; name, colour, style
        // and the three flags are left-aligned.
        const bool right = column >= 2 && column <= 6;
        QCOMPARE(Table()->item(0, column)->textAlignment() & Qt::AlignHorizontal_Mask,
                 right ? int(Qt::AlignRight) : int(Qt::AlignLeft));
    }
    // Clicking a header must not sort, since the table rows must stay in diagram-phase order.
    QVERIFY(!Table()->horizontalHeader()->sectionsClickable());
    // Cells cannot be edited in place; every change goes through the editors below the list.
    QCOMPARE(Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The colour cell's background is the phase colour turned into RGB.
    QCOMPARE(Table()->item(kFeO, 1)->background().color(),
             QColor(ColorToRgb(PhaseOf(kFeO).Color()).Red, ColorToRgb(PhaseOf(kFeO).Color()).Green,
                    ColorToRgb(PhaseOf(kFeO).Color()).Blue));

    // Ctrl+A selects every row; a click with Ctrl adds one.
    Table()->setFocus();
    QTest::keyClick(Table(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Table()->selectionModel()->selectedRows().size(), Table()->rowCount());
    Table()->clearSelection();
    const QRect first = Table()->visualItemRect(Table()->item(kFeO, 0));
    const QRect second = Table()->visualItemRect(Table()->item(kFe3O4, 0));
    // The first click replaces the selection with FeO, and the Ctrl-click adds Fe3O4, giving two
    // rows.
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    QCOMPARE(Table()->selectionModel()->selectedRows().size(), 2);
    // Selecting rows only shows them; it must never cause a redraw.
    QCOMPARE(changed_->Redraws(), 0);
}

void PhaseSettingsTabTest::EveryControlHasAnAccessibleName() {
    Open(SetUp::FeOTemperatureData);
    // UnnamedControls reports the controls without an accessible name; the failure message lists
    // them.
    const QStringList unnamed = UnnamedControls(tab_.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// ------------------------------------------------------------------ showing a selection

void PhaseSettingsTabTest::ASelectionShowsWhatThePhasesShare_data() {
    QTest::addColumn<PhaseAction>("prepare");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("log_a");
    QTest::addColumn<bool>("thumb");
    QTest::addColumn<int>("style");
    QTest::addColumn<Qt::CheckState>("always_show");
    QTest::addColumn<Qt::CheckState>("show_label");
    // Leaves the example data as loaded. With it, FeO and Fe3O4 agree on log a, style and the
    // flags.
    const PhaseAction nothing = [](SystemModel&) {};
    // Gives FeO a log a of -1, the Frame style and always-show. Against an unchanged Fe3O4, these
    // three fields then differ.
    const PhaseAction differ = [](SystemModel& m) {
        m.DiagramPhaseAt(kFeO).SetLogA(-1);
        m.DiagramPhaseAt(kFeO).SetStyle(DrawStyle::Frame);
        m.DiagramPhaseAt(kFeO).SetAlwaysShow(true);
    };
    // With no selection, texts are empty, the trackbar thumb is hidden, no style is picked (-1)
    // and the check boxes are grayed.
    QTest::newRow("nothing selected")
        << nothing << Rows{} << ""
        << "" << false << -1 << Qt::PartiallyChecked << Qt::PartiallyChecked;
    // A single phase shows its own values: log a -1, Frame at index 1 and always-show checked.
    QTest::newRow("one phase") << differ << Rows{kFeO} << "FeO"
                               << "-1" << true << 1 << Qt::Checked << Qt::Checked;
    // Two phases show a value only where they agree. The name stays empty for any multiple
    // selection, and style 0 is Paint.
    QTest::newRow("two alike") << nothing << Rows{kFeO, kFe3O4} << ""
                               << "0" << true << 0 << Qt::Unchecked << Qt::Checked;
    // Log a and always-show now differ, so the log a is blank, the thumb is hidden and always-show
    // is grayed. Show-label still agrees, so it stays checked.
    QTest::newRow("two that differ") << differ << Rows{kFeO, kFe3O4} << ""
                                     << "" << false << -1 << Qt::PartiallyChecked << Qt::Checked;
}

void PhaseSettingsTabTest::ASelectionShowsWhatThePhasesShare() {
    QFETCH(PhaseAction, prepare);
    QFETCH(Rows, rows);
    QFETCH(QString, name);
    QFETCH(QString, log_a);
    QFETCH(bool, thumb);
    QFETCH(int, style);
    QFETCH(Qt::CheckState, always_show);
    QFETCH(Qt::CheckState, show_label);
    Open(SetUp::FeOTemperatureData);
    prepare(Model());
    // Selecting FeO first means the move to `rows` changes what is shown. Even the empty row is
    // then a real clearing of the editors.
    Select({kFeO});  // something shown before, so that emptying shows
    const std::vector<PhaseState> before = StateOf(Model());
    Select(rows);
    QCOMPARE(Edit("phaseNameEdit")->text(), name);
    QCOMPARE(Edit("logActivityEdit")->text(), log_a);
    // The dG0 editor is filled only for exactly one phase.
    QCOMPARE(Edit("deltaG0Edit")->text().isEmpty(), rows.size() != 1);
    QCOMPARE(Trackbar()->IsThumbShown(), thumb);
    QCOMPARE(Child<RadioGroup>("styleGroup")->CurrentIndex(), style);
    QCOMPARE(Child<QCheckBox>("alwaysShowCheck")->checkState(), always_show);
    QCOMPARE(Child<QCheckBox>("showLabelCheck")->checkState(), show_label);
    if (rows.isEmpty()) {
        // With nothing selected, the trackbar falls back to -10..5, which is also the range of a
        // freshly loaded phase.
        QCOMPARE(Trackbar()->Lower(), -10.0);
        QCOMPARE(Trackbar()->Upper(), 5.0);
        QCOMPARE(Child<QPushButton>("lowerEndButton")->text(), QStringLiteral("-10"));
        QCOMPARE(Child<QPushButton>("upperEndButton")->text(), QStringLiteral("5"));
    }
    // Lets any queued handler run before the snapshot is compared, so a deferred write would be
    // caught too.
    QCoreApplication::processEvents();
    QVERIFY(StateOf(Model()) == before);
    QCOMPARE(changed_->Redraws(), 0);
}

// ------------------------------------------------------------------ energy editors

void PhaseSettingsTabTest::EnergyEditors_data() {
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("question");
    // The cell that should then show the typed text. -1 skips that check, for the row answered No.
    QTest::addColumn<int>("column");  // of the cell that shows the typed text
    QTest::addColumn<Numbers>("g0");  // FeO and Fe3O4 afterwards
    QTest::addColumn<Numbers>("h0");
    QTest::addColumn<Numbers>("s0");
    const auto yes = QMessageBox::Yes;
    // dS0 = (dH0 - dG0) / T. For FeO that is (-272 + 251.4) / 298.15 = -20.6 / 298.15, about
    // -0.0691 kJ/(mol K).
    const double feo_s0 = (-272.0 + 251.4) / kFileTemperature;
    const double fe3o4_s0 = (-1118.4 + 1015.4) / kFileTemperature;
    // Each phase's dH0 moves by its own difference.
    QTest::newRow("dG0 on two phases")
        << QByteArray("deltaG0Edit") << QByteArray("applyDeltaG0Button") << "-300" << yes
        << "Change dG0? (dH0 will also be changed.)" << 2 << Numbers{-300, -300}
        << Numbers{-272 + (-300 + 251.4), -1118.4 + (-300 + 1015.4)} << Numbers{feo_s0, fe3o4_s0};
    // dH0 set to -500 moves each dG0 by the same amount as its dH0. FeO: -251.4 + (-500 + 272) =
    // -479.4. Fe3O4: -1015.4 + 618.4 = -397.0. dS0 stays as it was.
    QTest::newRow("dH0 on two phases")
        << QByteArray("deltaH0Edit") << QByteArray("applyDeltaH0Button") << "-500" << yes
        << "Change dH0? (dG0 will also be changed.)" << 3
        << Numbers{-251.4 + (-500 + 272), -1015.4 + (-500 + 1118.4)} << Numbers{-500, -500}
        << Numbers{feo_s0, fe3o4_s0};
    // Typed in J/(mol K), kept in kJ/(mol K); the cell keeps the text as typed.
    QTest::newRow("dS0 in J/(mol K)")
        << QByteArray("deltaS0Edit") << QByteArray("applyDeltaS0Button") << "50.0" << yes
        << "Change dS0? (dH0 will also be changed.)" << 4 << Numbers{-251.4, -1015.4}
        << Numbers{-251.4 + 0.05 * kFileTemperature, -1015.4 + 0.05 * kFileTemperature}
        << Numbers{0.05, 0.05};
    // Answering No must leave every energy as loaded and cause no redraw.
    QTest::newRow("No keeps everything")
        << QByteArray("deltaG0Edit") << QByteArray("applyDeltaG0Button") << "-300"
        << QMessageBox::No << "Change dG0? (dH0 will also be changed.)" << -1
        << Numbers{-251.4, -1015.4} << Numbers{-272, -1118.4} << Numbers{feo_s0, fe3o4_s0};
}

// Applies one editor to both phases and answers the single Yes/No question with `answer`. It then
// checks dG0, dH0 and dS0 of each phase against the worked numbers, and checks the dG cell and the
// typed cell.
void PhaseSettingsTabTest::EnergyEditors() {
    QFETCH(QByteArray, edit);
    QFETCH(QByteArray, button);
    QFETCH(QString, typed);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, question);
    QFETCH(int, column);
    QFETCH(Numbers, g0);
    QFETCH(Numbers, h0);
    QFETCH(Numbers, s0);
    Open(SetUp::FeOTemperatureData);
    Select({kFeO, kFe3O4});
    Type(edit.constData(), typed);
    ScriptedPrompts prompts{answer};
    Click(button.constData());
    // Exactly one prompt, a Yes/No question, and no further message.
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::YesNo});
    QCOMPARE(prompts.Messages(), QStringList{question});
    const int rows[] = {kFeO, kFe3O4};
    for (int i = 0; i < 2; ++i) {
        const Phase& phase = PhaseOf(rows[i]);
        // qFuzzyCompare allows for the rounding in values such as -251.4 + 0.05 * 298.15 =
        // -236.4925.
        QVERIFY(qFuzzyCompare(phase.DeltaG0(), g0[i]));
        QVERIFY(qFuzzyCompare(phase.DeltaH0(), h0[i]));
        QVERIFY(qFuzzyCompare(phase.DeltaS0(), s0[i]));
        // dG follows the phase at once: at the file temperature it is dG0.
        QVERIFY(qFuzzyCompare(Cell(rows[i], 6).toDouble(), g0[i]));
        if (column >= 0) QCOMPARE(Cell(rows[i], column), typed);
    }
    // One redraw for an applied change to two phases, not one per phase.
    QCOMPARE(changed_->Redraws(), answer == QMessageBox::Yes ? 1 : 0);
}

void PhaseSettingsTabTest::TextThatIsNotANumberChangesNothing_data() {
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("typed");
    // Five editors times three texts gives fifteen rows.
    for (const auto& [edit, button] : {std::pair{"deltaG0Edit", "applyDeltaG0Button"},
                                       std::pair{"deltaH0Edit", "applyDeltaH0Button"},
                                       std::pair{"deltaS0Edit", "applyDeltaS0Button"},
                                       std::pair{"deltaGEdit", "applyDeltaGButton"},
                                       std::pair{"logActivityEdit", "applyLogActivityButton"}}) {
        // "nan" is refused like any other text, and so is an empty edit.
        for (const char* typed : {"abc", "nan", ""}) {
            QTest::addRow("%s '%s'", edit, typed)
                << QByteArray(edit) << QByteArray(button) << QString::fromLatin1(typed);
        }
    }
}

void PhaseSettingsTabTest::TextThatIsNotANumberChangesNothing() {
    QFETCH(QByteArray, edit);
    QFETCH(QByteArray, button);
    QFETCH(QString, typed);
    Open(SetUp::FeOTemperatureData);
    Select({kFeO, kFe3O4});
    const std::vector<PhaseState> before = StateOf(Model());
    Type(edit.constData(), typed);
    // With no answer scripted, the only prompt should be the message box quoting the typed text.
    ScriptedPrompts prompts;
    Click(button.constData());
    QCOMPARE(prompts.Messages(),
             QStringList{QStringLiteral("\"%1\" is an invalid float").arg(typed)});
    QVERIFY(StateOf(Model()) == before);
    QCOMPARE(changed_->Redraws(), 0);
}

void PhaseSettingsTabTest::ANumberBeyondItsBoundChangesNothing_data() {
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("asks");  // the message is a question, answered Yes
    struct Editor {
        const char* edit;
        const char* button;
        Quantity quantity;
    };
    for (const Editor& editor :
         {Editor{"deltaG0Edit", "applyDeltaG0Button", Quantity::Energy},
          Editor{"deltaH0Edit", "applyDeltaH0Button", Quantity::Energy},
          Editor{"deltaS0Edit", "applyDeltaS0Button", Quantity::Entropy},
          Editor{"deltaGEdit", "applyDeltaGButton", Quantity::Energy},
          Editor{"logActivityEdit", "applyLogActivityButton", Quantity::LogA}}) {
        // Too large either way, and a nonzero value too small in size; BoundMessage stops the run
        // if any of them is within the bound.
        for (const char* typed : {"1e308", "-1e308", "1e-320"}) {
            QTest::addRow("%s '%s'", editor.edit, typed)
                << QByteArray(editor.edit) << QByteArray(editor.button)
                << QString::fromLatin1(typed) << QStringList{BoundMessage(editor.quantity, typed)}
                << false;
        }
    }
    // The edit shows J/(mol K), the unit of the bound: 2e9 J/(mol K) is
    // beyond it, though 2 kJ/(mol K) would not be.
    QTest::newRow("dS0 beyond the bound in the unit shown")
        << QByteArray("deltaS0Edit") << QByteArray("applyDeltaS0Button") << "2e9"
        << QStringList{BoundMessage(Quantity::Entropy, "2e9")} << false;
    // Just past the log a bound of 1000000 given in the message below.
    QTest::newRow("log a just beyond the bound")
        << QByteArray("logActivityEdit") << QByteArray("applyLogActivityButton") << "-1.5e6"
        << QStringList{BoundMessage(Quantity::LogA, "-1.5e6")} << false;
    // A fine energy whose log a at 298.15 K passes the bound: the phases
    // refuse it after the question, and the box names the log a.
    QTest::newRow("dG whose log a the phases refuse")
        << QByteArray("deltaGEdit") << QByteArray("applyDeltaGButton") << "1e8"
        << QStringList{QStringLiteral("Change dG? (Activity will also be changed.)"),
                       QStringLiteral("The log activity 17519266.5670251 is out of range: it must "
                                      "be 0 or have a size between 1E-30 and 1000000.")}
        << true;
    // dG0 + (dH0' - dH0) passes the bound of dG0.
    QTest::newRow("dH0 whose dG0 the phases refuse")
        << QByteArray("deltaH0Edit") << QByteArray("applyDeltaH0Button") << "1e9"
        << QStringList{QStringLiteral("Change dH0? (dG0 will also be changed.)"),
                       QStringLiteral("The energy 1000000020.6 kJ/mol is out of range: it must be "
                                      "0 or have a size between 1E-30 and 1000000000 kJ/mol.")}
        << true;
}

void PhaseSettingsTabTest::ANumberBeyondItsBoundChangesNothing() {
    QFETCH(QByteArray, edit);
    QFETCH(QByteArray, button);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(bool, asks);
    Open(SetUp::FeOTemperatureData);
    Select({kFeO, kFe3O4});
    const std::vector<PhaseState> before = StateOf(Model());
    // Records the editor text and FeO's whole row before typing. After the refusal, both must be
    // back as they were, not left showing the refused text.
    const QString shown = Edit(edit.constData())->text();
    QStringList cells;
    for (int column = 0; column < Table()->columnCount(); ++column) cells << Cell(kFeO, column);
    Type(edit.constData(), typed);
    ScriptedPrompts prompts;
    // Only the rows where the phases refuse after the question need a Yes; the others must fail
    // before any question.
    if (asks) prompts.SetNextAnswer(QMessageBox::Yes);
    Click(button.constData());
    QCOMPARE(prompts.Messages(), messages);
    QVERIFY(StateOf(Model()) == before);
    QCOMPARE(Edit(edit.constData())->text(), shown);
    QStringList cells_after;
    for (int column = 0; column < Table()->columnCount(); ++column)
        cells_after << Cell(kFeO, column);
    QCOMPARE(cells_after, cells);
    QCOMPARE(changed_->Redraws(), 0);
}

// Return in the name edit renames the phase, updates its cell and redraws once.
void PhaseSettingsTabTest::EnterInTheLabelEditRenames() {
    Open(SetUp::FeO);
    Select({kFeO});
    Type("phaseNameEdit", QStringLiteral("Wüstite"));
    QTest::keyClick(Edit("phaseNameEdit"), Qt::Key_Return);
    QCOMPARE(PhaseOf(kFeO).Name(), std::string("Wüstite"));
    QCOMPARE(Cell(kFeO, 0), QStringLiteral("Wüstite"));
    QCOMPARE(changed_->Redraws(), 1);
    // Enter in an energy edit is its Apply as well (log a asks nothing).
    Type("logActivityEdit", QStringLiteral("-3"));
    // Key_Enter is the keypad key, so both Return and Enter are covered. The new log a reaches the
    // phase, its cell and the trackbar value.
    QTest::keyClick(Edit("logActivityEdit"), Qt::Key_Enter);
    QCOMPARE(PhaseOf(kFeO).LogA(), -3.0);
    QCOMPARE(Cell(kFeO, 5), QStringLiteral("-3"));
    QCOMPARE(Trackbar()->Value(), -3.0);
}

// ------------------------------------------------------------------ flags, style, colour

void PhaseSettingsTabTest::AGrayedBoxSetsEveryPhaseAndThenToggles() {
    // Only FeO is excluded, so the box for FeO and Fe3O4 starts grayed.
    Open(SetUp::FeO);
    PhaseOf(kFeO).SetExcludeFromCalc(true);
    Select({kFeO, kFe3O4});
    auto* box = Child<QCheckBox>("excludeCheck");
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    // A click on the grayed box sets it to Checked for every selected phase, and it does not
    // return to grayed afterwards.
    box->click();
    QCOMPARE(box->checkState(), Qt::Checked);
    QVERIFY(PhaseOf(kFeO).ExcludedFromCalc() && PhaseOf(kFe3O4).ExcludedFromCalc());
    QCOMPARE(Cell(kFe3O4, 10), QStringLiteral("Yes"));
    box->click();
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QVERIFY(!PhaseOf(kFeO).ExcludedFromCalc() && !PhaseOf(kFe3O4).ExcludedFromCalc());
    QCOMPARE(Cell(kFeO, 10), QStringLiteral("No"));
    // Each click is one change, so two redraws.
    QCOMPARE(changed_->Redraws(), 2);
}

void PhaseSettingsTabTest::PickingAStyleSetsEverySelectedPhase() {
    Open(SetUp::FeO);
    // With FeO Invisible and Fe3O4 on the default Paint, the group shows no style (-1).
    PhaseOf(kFeO).SetStyle(DrawStyle::Invisible);
    Select({kFeO, kFe3O4});
    QCOMPARE(Child<RadioGroup>("styleGroup")->CurrentIndex(), -1);
    const QList<QRadioButton*> items =
        Child<RadioGroup>("styleGroup")->findChildren<QRadioButton*>();
    QCOMPARE(items.size(), 3);
    // Items are in the order Paint, Frame, Invisible, so index 1 is Frame; one click sets both
    // phases.
    items[1]->click();  // "Frame"
    QCOMPARE(PhaseOf(kFeO).Style(), DrawStyle::Frame);
    QCOMPARE(PhaseOf(kFe3O4).Style(), DrawStyle::Frame);
    QCOMPARE(Cell(kFeO, 7), QStringLiteral("Frame"));
    QCOMPARE(changed_->Redraws(), 1);
}

void PhaseSettingsTabTest::ColourDialogOffersTheShownColourOnly() {
    Open(SetUp::FeO);
    Select({kFeO});
    const Rgb shown = ColorToRgb(PhaseOf(kFeO).Color());
    {
        ScriptedPrompts cancel{QMessageBox::Cancel};
        Click("changePhaseColorButton");
        QCOMPARE(cancel.Kinds(), QList<Prompted>{Prompted::Color});
        const ColorQuestion& asked = cancel.Asked()[0].Color;
        QCOMPARE(asked.Initial, QColor(shown.Red, shown.Green, shown.Blue));
        // The dialog must be given the shown colour as its only custom colour.
        QVERIFY(asked.OffersOnlyInitialAsCustom);
    }
    QCOMPARE(changed_->Redraws(), 0);

    // FeO and Fe3O4 have different colours, so the dialog opens on white.
    Select({kFeO, kFe3O4});  // different colours: the box shows white
    ScriptedPrompts choose{QColor(10, 20, 30)};
    Click("changePhaseColorButton");
    QCOMPARE(choose.Asked()[0].Color.Initial, QColor(Qt::white));
    QCOMPARE(PhaseOf(kFeO).Color(), MakeColor(10, 20, 30));
    QCOMPARE(PhaseOf(kFe3O4).Color(), MakeColor(10, 20, 30));
    QCOMPARE(Table()->item(kFe3O4, 1)->background().color(), QColor(10, 20, 30));
    // The colour box beside the editors follows the chosen colour as well.
    QCOMPARE(Child<QFrame>("phaseColorBox")->palette().color(QPalette::Window), QColor(10, 20, 30));
    QCOMPARE(changed_->Redraws(), 1);
}

// ------------------------------------------------------------------ trackbar

void PhaseSettingsTabTest::TrackbarRangeFollowsTheSelection() {
    // FeO spans -20..5 and Fe3O4 spans 2..3. The 5 is the default upper end, and the 2 is set
    // after the 3 so the two ends never contradict.
    Open(SetUp::FeO);
    PhaseOf(kFeO).SetLogALowerLimit(-20);
    PhaseOf(kFe3O4).SetLogAUpperLimit(3);
    PhaseOf(kFe3O4).SetLogALowerLimit(2);
    Select({kFeO});
    QCOMPARE(Trackbar()->Lower(), -20.0);
    QCOMPARE(Trackbar()->Upper(), 5.0);
    // Two phases give the union of their ranges, -20..5, at a scale of 10 slider steps per unit of
    // log a.
    Select({kFeO, kFe3O4});
    QCOMPARE(Trackbar()->Lower(), -20.0);
    QCOMPARE(Trackbar()->Upper(), 5.0);
    QCOMPARE(Trackbar()->Scale(), 10.0);
    // The narrow range 2..3 gets a scale of 100 instead, so the slider still has steps to move
    // through.
    Select({kFe3O4});
    QCOMPARE(Trackbar()->Lower(), 2.0);
    QCOMPARE(Trackbar()->Upper(), 3.0);
    QCOMPARE(Trackbar()->Scale(), 100.0);
}

void PhaseSettingsTabTest::DraggingTheTrackbarSetsTheActivity() {
    Open(SetUp::FeO);
    Select({kFeO});
    QCOMPARE(Trackbar()->Scale(), 10.0);
    // Three positions set before any events are processed. At scale 10 the last, -25, means a log
    // a of -2.5.
    for (int position : {-21, -23, -25}) Slider()->setValue(position);
    QCoreApplication::processEvents();
    QCOMPARE(PhaseOf(kFeO).LogA(), -2.5);
    QCOMPARE(Cell(kFeO, 5), QStringLiteral("-2.5"));
    QCOMPARE(Edit("logActivityEdit")->text(), QStringLiteral("-2.5"));
    QCOMPARE(PhaseOf(kFe3O4).LogA(), 0.0);
    // Only the last position reaches the phase, so there is a single redraw.
    QCOMPARE(changed_->Redraws(), 1);  // the latest position only
}

// FeO at -1 and Fe3O4 at 0 give a mixed log a, so the thumb starts hidden.
void PhaseSettingsTabTest::AMixedActivityIsSetByClickingThenDragging() {
    Open(SetUp::FeO);
    PhaseOf(kFeO).SetLogA(-1);
    Select({kFeO, kFe3O4});
    QVERIFY(!Trackbar()->IsThumbShown());
    // A press near the left end brings the thumb back; after that, the drag to -40 sets -4 on both
    // phases.
    QTest::mousePress(Slider(), Qt::LeftButton, {}, QPoint(2, Slider()->height() / 2));
    QVERIFY(Trackbar()->IsThumbShown());
    QTest::mouseRelease(Slider(), Qt::LeftButton, {}, QPoint(2, Slider()->height() / 2));
    Slider()->setValue(-40);
    QCoreApplication::processEvents();
    QCOMPARE(PhaseOf(kFeO).LogA(), -4.0);
    QCOMPARE(PhaseOf(kFe3O4).LogA(), -4.0);
    QCOMPARE(Edit("logActivityEdit")->text(), QStringLiteral("-4"));
}

// Lower and upper ends are asked for in text dialogs and go only to the selected phases, leaving
// Fe3O4 at its loaded -10..5.
void PhaseSettingsTabTest::TrackbarEndsGoToTheSelectedPhases() {
    Open(SetUp::FeO);
    PhaseOf(kFeO).SetLogA(-2);
    Select({kFeO});
    {
        // Above the shown activity: lowered to it.
        ScriptedPrompts prompts{TypedText{QStringLiteral("0")}};
        Click("lowerEndButton");
        QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Text});
        QCOMPARE(prompts.Asked()[0].Input.Prompt,
                 QStringLiteral("Input lower limit for the log activity trackbar."));
    }
    // The typed 0 lies above FeO's log a of -2, so the lower end is set to -2 instead.
    QCOMPARE(PhaseOf(kFeO).LogALowerLimit(), -2.0);
    QCOMPARE(PhaseOf(kFe3O4).LogALowerLimit(), -10.0);
    {
        ScriptedPrompts prompts{TypedText{QStringLiteral("-5")}};
        Click("upperEndButton");
        // An upper end of -5 is below the lower end of -2, so it is refused and 5 is kept.
        QCOMPARE(prompts.Messages(),
                 QStringList{QStringLiteral("Lower limit and upper limit contradict.")});
    }
    QCOMPARE(PhaseOf(kFeO).LogAUpperLimit(), 5.0);
    {
        ScriptedPrompts prompts{TypedText{QStringLiteral("12")}};
        Click("upperEndButton");
        QCOMPARE(prompts.Asked()[0].Input.Prompt,
                 QStringLiteral("Input upper limit for the log activity trackbar."));
    }
    QCOMPARE(PhaseOf(kFeO).LogAUpperLimit(), 12.0);
    QCOMPARE(Trackbar()->Value(), -2.0);
    // Changing the trackbar ends causes no redraw.
    QCOMPARE(changed_->Redraws(), 0);
}

void PhaseSettingsTabTest::ALowerEndBeyondAPhasesUpperEndKeepsItsTrackbarUsable() {
    Open(SetUp::FeO);
    PhaseOf(kFe3O4).SetLogAUpperLimit(-5);
    Select({kFeO, kFe3O4});
    // The shown upper end is still 5, so a lower end of 0 is accepted for both phases.
    QCOMPARE(Trackbar()->Upper(), 5.0);
    {
        ScriptedPrompts prompts{TypedText{QStringLiteral("0")}};
        Click("lowerEndButton");
    }
    QCOMPARE(PhaseOf(kFe3O4).LogALowerLimit(), 0.0);  // above its upper end -5
    Select({kFe3O4});
    // Fe3O4 alone now has lower 0 above upper -5. The trackbar shows 0..1 and keeps the value at
    // 0, so it stays usable.
    QCOMPARE(Trackbar()->Lower(), 0.0);
    QCOMPARE(Trackbar()->Upper(), 1.0);
    QCOMPARE(Trackbar()->Value(), 0.0);
}

// ------------------------------------------------------------------ stale list

void PhaseSettingsTabTest::ATrackbarEndBeyondTheBoundIsRefused() {
    Open(SetUp::FeO);
    Select({kFeO});
    const std::vector<PhaseState> before = StateOf(Model());
    // Both ends refuse the same value with the bound message, and each button gets its own
    // scripted answer.
    for (const char* name : {"lowerEndButton", "upperEndButton"}) {
        ScriptedPrompts prompts{TypedText{QStringLiteral("-1e308")}};
        Click(name);
        QCOMPARE(prompts.Messages(), QStringList{BoundMessage(Quantity::LogA, "-1e308")});
    }
    QVERIFY(StateOf(Model()) == before);
    // The range stays at FeO's loaded -10..5.
    QCOMPARE(Trackbar()->Lower(), -10.0);
    QCOMPARE(Trackbar()->Upper(), 5.0);
}

void PhaseSettingsTabTest::AStaleListIsFilledAgainWhenShown() {
    Open(SetUp::FeOTemperatureData);
    Select({kFeO});
    const QString before = Cell(kFeO, 6);
    // Nothing has marked the list yet, so this call must leave the cells and the selection as they
    // were.
    tab_->ShowIfStale();  // not marked: the list stays as it was
    QCOMPARE(Cell(kFeO, 6), before);
    QCOMPARE(Table()->selectionModel()->selectedRows().size(), 1);
    // A new temperature (set on the parameters tab) marks the list.
    QVERIFY(!document_->Edit([](SystemModel& model) { return model.SetTemperature(500); }));
    UpdateModelStages(Model());
    // Drops the counts from the edit above, so All() then measures only what ShowIfStale does.
    changed_->clear();
    tab_->ShowIfStale();
    // At 500 K the dG cell must show the new dG, not the 298.15 K value it had.
    QVERIFY(Cell(kFeO, 6) != before);
    QCOMPARE(Cell(kFeO, 6), ShowNumber(PhaseOf(kFeO).DeltaG()));
    // Refilling the list must not itself be counted as a change.
    QCOMPARE(changed_->All(), 0);
}

// ------------------------------------------------------------------ language

void PhaseSettingsTabTest::TextsTheTabSetsFollowTheLanguage() {
    Open(SetUp::FeO);
    Select({kFeO});
    // MarkingTranslator wraps each translated text in brackets, so every text the tab sets again
    // shows up marked.
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Delivers the LanguageChange events queued by installing the translator, without waiting for
    // an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(Child<RadioGroup>("styleGroup")->Items(),
             (QStringList{"[Paint]", "[Frame]", "[Invisible]"}));
    // Retranslating keeps the picked style (Paint).
    QCOMPARE(Child<RadioGroup>("styleGroup")->CurrentIndex(), 0);
    QCOMPARE(Table()->horizontalHeaderItem(0)->text(), QStringLiteral("[Phase\nlabel]"));
    QCOMPARE(Cell(kFeO, 7), QStringLiteral("[Paint]"));
    QCOMPARE(Cell(kFeO, 8), QStringLiteral("[Yes]"));
    {
        // Cancelling the upper-end dialog leaves the limits untouched; only its title and prompt
        // are checked.
        ScriptedPrompts prompts{QMessageBox::Cancel};
        Click("upperEndButton");
        QCOMPARE(prompts.Asked()[0].Input.Title, QStringLiteral("[Input new value.]"));
        QCOMPARE(prompts.Asked()[0].Input.Prompt,
                 QStringLiteral("[Input upper limit for the log activity trackbar.]"));
    }
    QCoreApplication::removeTranslator(&translator);
    // After the translator is removed, the texts return unmarked, and the FeO row is still
    // selected.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(Cell(kFeO, 7), QStringLiteral("Paint"));
    QVERIFY(Table()->selectionModel()->isRowSelected(kFeO, {}));
}

QTEST_MAIN(PhaseSettingsTabTest)
#include "phase_settings_tab_test.moc"
