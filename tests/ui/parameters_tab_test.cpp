// The parameters and cutting-diagram tab of the controller page driven
// headless on the example tables and generated systems: the parameter list
// with or without the temperature row, the value, label and type editors
// with their messages, the cut-plane editor, its list text, the two cut-plane
// slots and the constant term, and numbers beyond their bound in each.
#include "ui/pages/parameters_tab.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeWidget>
#include <QtTest>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/magnitudes.h"
#include "core/system_model.h"
#include "tests/support/generated_systems.h"
#include "tests/ui/change_spy.h"
#include "tests/ui/example_models.h"
#include "tests/ui/marking_translator.h"
#include "tests/ui/scripted_prompts.h"
#include "tests/ui/unnamed_controls.h"
#include "ui/document.h"
#include "ui/widgets/range_trackbar.h"

using namespace molvex;

namespace {

// Each enumerator picks one model that Prepared builds, so a data row can name its starting state.
// The trailing comments give the parameter rows the list shows and how many cut-plane slots stay
// free, and the tests' expected labels and values rest on them.
enum class SetUp {
    FeO2D,                       // T row only; both cut slots taken by fixed planes
    FeCrO3D,                     // T row only; one free cut slot
    FeCrOWithParameter,          // T row and the parameter mu(Cr)
    FeCrOWithActivityParameter,  // T row and the parameter log a(O2)
    VariableTemperature,         // T row that can be changed, a log a axis
    TemperatureAxisParameter,    // no T row: the T axis is shown, log a(O2) a parameter
    Generated4D,                 // four display axes: both cut slots free
};

// Every set-up except Generated4D reads one example table with its own display choices.
// Generated4D returns at once from MakeGeneratedSystem, so neither the file name nor the choices
// apply to it. FeO2D keeps the default choices and comes from WorkedExampleModel rather than
// ExampleModel.
std::unique_ptr<SystemModel> Prepared(SetUp set_up) {
    if (set_up == SetUp::Generated4D) return MakeGeneratedSystem(4, 8, 1);
    DiagramChoices choices;
    const char* file = "fe-o.csv";
    switch (set_up) {
        case SetUp::FeO2D: break;
        case SetUp::FeCrO3D: file = "fe-cr-o.csv"; break;
        case SetUp::FeCrOWithParameter:
            file = "fe-cr-o.csv";
            // Showing mu(Fe) and log a(O2) on the display axes leaves mu(Cr) as the one parameter
            // row below the T row.
            choices.Axes = {"mu(Fe)", "log a(O2)", "none", "none"};
            break;
        case SetUp::FeCrOWithActivityParameter:
            file = "fe-cr-o.csv";
            // Here mu(Cr) is shown on an axis instead, so log a(O2) becomes the parameter. That is
            // the row the type-conversion and log a bound tests edit.
            choices.Axes = {"mu(Fe)", "mu(Cr)", "none", "none"};
            break;
        case SetUp::VariableTemperature: file = "fe-o-t.csv"; break;
        case SetUp::TemperatureAxisParameter:
            file = "fe-o-t.csv";
            // Putting T on a display axis in the temperature mode takes the T row out of the
            // parameter list. Row 0 is then the log a(O2) parameter, listed as "RTln a(O2)".
            choices.TemperatureAxis = TemperatureAxisMode::Temperature;
            choices.Axes = {"mu(Fe)", "T", "none", "none"};
            break;
        // Generated4D has already returned above; this case only lets the switch name every
        // enumerator.
        case SetUp::Generated4D: break;
    }
    // The worked example for Fe-O: the tests know its numbers.
    if (set_up == SetUp::FeO2D) return WorkedExampleModel(choices);
    return ExampleModel(file, choices);
}

// Collects one column's text from each top-level row, top to bottom. Column 0 holds the labels and
// column 1 the shown values.
QStringList Column(const QTreeWidget& list, int column) {
    QStringList cells;
    for (int i = 0; i < list.topLevelItemCount(); ++i) cells << list.topLevelItem(i)->text(column);
    return cells;
}

// The text of each cut-list line in order, for whole-list comparisons against the expected plane
// equations.
QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
    return lines;
}

// A cut plane as typed into the editor: X, Y, Z and projection factors and
// the constant.
using Equation = QStringList;

// Everything the tab's numbers may change in the model.
struct ParameterState {
    // Temperature and its limits are part of the snapshot, because the temperature row shares the
    // value edit and trackbar with the parameters.
    double Temperature, LowestTemperature, HighestTemperature;
    // One entry per parameter axis, in the order ParameterAxes returns them.
    std::vector<std::array<double, 3>> Parameters;  // value, lower and upper limit
    // Entries 0 to 3 are the four display-energy coefficients (X, Y, Z, projection), then the
    // constant term, then the plane's log a lower and upper limits.
    std::vector<std::array<double, 7>> CutPlanes;   // factors, constant, trackbar ends
    // The defaulted comparison checks every double exactly. Any change a refused input leaves
    // behind, even in a trackbar end, therefore fails the bound tests.
    bool operator==(const ParameterState&) const = default;
};

// Reads the model's current numbers without changing anything. The bound tests take one snapshot
// before the refused input and one after, and require the two to be equal.
ParameterState StateOf(const SystemModel& model) {
    ParameterState state{
        model.Temperature(), model.LowestTemperature(), model.HighestTemperature(), {}, {}};
    for (const Axis* axis : model.ParameterAxes())
        state.Parameters.push_back({axis->Value(), axis->LowerLimit(), axis->UpperLimit()});
    for (int i = 0; i < model.UserCutPlaneCount(); ++i) {
        const Phase& plane = *model.UserCutPlane(i);
        const auto& c = plane.DisplayEnergyCoefficients();
        // Only the first four coefficients are kept, matching the X, Y, Z and projection editors
        // of the cut plane.
        state.CutPlanes.push_back({c[0], c[1], c[2], c[3], plane.ConstTerm(),
                                   plane.LogALowerLimit(), plane.LogAUpperLimit()});
    }
    return state;
}

// The box that refuses `typed` as a value of `quantity`.
QString BoundMessage(Quantity quantity, const QString& typed) {
    // The expected text comes from the same CheckMagnitude the application uses, fed both the
    // number strtod reads from the Latin-1 text and the text as typed. The tests therefore follow
    // the check's wording instead of copying it.
    const std::optional<UserMessage> refusal = CheckMagnitude(
        quantity, std::strtod(typed.toLatin1().constData(), nullptr), typed.toStdString());
    // A data row whose number passes the check would otherwise expect an empty message. qFatal
    // stops the whole run and names the row's text instead.
    if (!refusal) qFatal("%s is within its bound", qPrintable(typed));
    return QString::fromStdString(refusal->English());
}

// The refusal shown when T would become 0 K while a log a axis is displayed. It is expected both
// from the typed value and from the trackbar's Home key.
const QString kZeroKelvin = QStringLiteral("loga or pL axes cannot be used when T = 0 K.");

}  // namespace

// These declarations let QTest::addColumn and QFETCH carry the enum, AxisType, an optional answer
// and Quantity as data-table columns.
Q_DECLARE_METATYPE(SetUp)
Q_DECLARE_METATYPE(molvex::AxisType)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(molvex::Quantity)

class ParametersTabTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row. It drops the spy, then the
    // tab, then the document, the reverse of the order Open builds them in, since the spy and the
    // tab both refer to the document.
    void cleanup();

    // Qt Test runs each _data slot first to fill a table, then runs the matching test slot once
    // per row, where QFETCH reads that row's columns.
    void ListHasTheTemperatureRowOnlyWithoutATemperatureAxis_data();
    void ListHasTheTemperatureRowOnlyWithoutATemperatureAxis();
    void SelectionEnablesWhatTheRowAllows_data();
    void SelectionEnablesWhatTheRowAllows();
    void EveryControlHasAnAccessibleName();
    void TemperatureIsAppliedAndTheRangeWidens();
    void TemperatureRefusals_data();
    void TemperatureRefusals();
    void ParameterValueWidensTheRange_data();
    void ParameterValueWidensTheRange();
    void ParameterLabelRenamesWithoutRedrawing();
    void ParameterTypeConvertsAndAsksForALabel_data();
    void ParameterTypeConvertsAndAsksForALabel();
    void SameParameterTypeChangesNothing();
    void CutEditorFollowsTheDisplayAxes_data();
    void CutEditorFollowsTheDisplayAxes();
    void CutPlaneTextLeavesOutZeroFactors_data();
    void CutPlaneTextLeavesOutZeroFactors();
    void AllZeroCutPlaneIsRefused();
    void AddSelectsTheNewPlaneAndFillsTheSlots();
    void FixedPlaneLeavesOneSlot();
    void DeleteRemovesTheSelectedPlane();
    void ConstTermIsAppliedAndTheRangeWidens();
    void StaleCutsAreRefreshedKeepingTheSelection();
    void TemperatureRowFollowsTheLanguage();
    void ParameterTrackbarStepsTheValue();
    void TemperatureTrackbarRefusesZeroWithALogAAxis();
    void ParameterTrackbarEndsKeepTheValueInside_data();
    void ParameterTrackbarEndsKeepTheValueInside();
    void ConstTermTrackbarStepsTheConstant();
    void ANumberBeyondItsBoundIsRefused_data();
    void ANumberBeyondItsBoundIsRefused();
    void ATrackbarEndBeyondItsBoundIsRefused_data();
    void ATrackbarEndBeyondItsBoundIsRefused();

private:
    // The order matters. The model is installed before the tab is built, the tab is shown and
    // entered so it fills its controls, and the ChangeSpy is made last, so nothing done while
    // opening is counted as a change or redraw.
    void Open(SetUp set_up) {
        document_ = std::make_unique<Document>(nullptr);
        auto model = Prepared(set_up);
        QVERIFY(model != nullptr);
        document_->SetModel(std::move(model));
        tab_ = std::make_unique<ParametersTab>(*document_);
        tab_->show();
        tab_->Enter();
        changed_ = std::make_unique<ChangeSpy>(*document_);
    }
    // Looks a control up by object name anywhere under the tab. A missing name ends the run with
    // qFatal, naming the control instead of dereferencing null.
    template <class T>
    T* Child(const char* name) {
        T* child = tab_->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) qFatal("no control %s", name);
        return child;
    }
    QLineEdit* LineEdit(const char* name) { return Child<QLineEdit>(name); }
    QTreeWidget* ParameterList() { return Child<QTreeWidget>("parameterList"); }
    QListWidget* CutList() { return Child<QListWidget>("cutList"); }
    void Click(const char* name) {
        QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton);
    }
    // The row indexes top-level items. Row 0 is the T row when the list has one. setCurrentItem
    // selects the row, which is what enables the editors.
    void SelectParameterRow(int row) {
        ParameterList()->setCurrentItem(ParameterList()->topLevelItem(row));
    }
    // setText fills the edit the way an application would, not through key events, so Qt emits
    // textChanged but not textEdited. The tab acts on it only when a button is clicked.
    void Type(const char* edit, const QString& text) { LineEdit(edit)->setText(text); }
    // The equation's first five entries go to the X, Y, Z, projection and constant edits in that
    // order, so every Equation must hold at least five strings.
    void TypeEquation(const Equation& equation) {
        const char* edits[] = {"cutXEdit", "cutYEdit", "cutZEdit", "cutWEdit", "cutConstantEdit"};
        for (int i = 0; i < 5; ++i) Type(edits[i], equation[i]);
    }
    // Types the plane and presses Add, the same path a user takes. Refusals or prompts this raises
    // are seen by whatever ScriptedPrompts is alive at the time.
    void AddCut(const Equation& equation) {
        TypeEquation(equation);
        Click("addCutButton");
    }
    // Valid only after Open has installed a model. It is the live model, so axes and planes taken
    // from it show the tab's later edits.
    SystemModel& Model() { return *document_->Model(); }
    RangeTrackbar* Trackbar(const char* name) { return Child<RangeTrackbar>(name); }
    // Returns the texts of the lower and upper end buttons, i.e. the range as the trackbar shows
    // it on its positions, which can differ from the model's limits.
    QStringList TrackbarEnds(const char* name) {
        RangeTrackbar* trackbar = Trackbar(name);
        return {trackbar->findChild<QPushButton*>(QStringLiteral("lowerEndButton"))->text(),
                trackbar->findChild<QPushButton*>(QStringLiteral("upperEndButton"))->text()};
    }
    // Moves the trackbar as the user does, and waits for its report.
    void PressOnTrackbar(const char* name, Qt::Key key) {
        // The key goes to the slider inside the trackbar, as the keyboard would send it.
        // processEvents then delivers the posted events, so the value change has reached the model
        // before the test checks it.
        QTest::keyClick(Trackbar(name)->findChild<QSlider*>(QStringLiteral("trackbarSlider")), key);
        QCoreApplication::processEvents();
    }
    // The parameter row to select (-1: none), after a cut plane 1 X = -10
    // when `with_cut` (selected).
    void Prepare(SetUp set_up, int row, bool with_cut) {
        // Shared start of the bound tests: open the set-up, optionally select a parameter row (a
        // negative row selects none), optionally add and select a cut plane.
        Open(set_up);
        if (row >= 0) SelectParameterRow(row);
        if (with_cut) AddCut({"1", "0", "0", "0", "-10"});
        // Clearing the spy here means only the refused input is counted, not the selection or the
        // Add that set the scene.
        changed_->clear();
    }
    // The end buttons ask for a new end through a text prompt. Callers keep a ScriptedPrompts with
    // the answer alive around the click.
    void ClickTrackbarEnd(const char* trackbar, const char* button) {
        QTest::mouseClick(Trackbar(trackbar)->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    // All three are rebuilt by each Open and released in cleanup, so no test sees another's model,
    // controls or counts.
    std::unique_ptr<Document> document_;
    std::unique_ptr<ParametersTab> tab_;
    std::unique_ptr<ChangeSpy> changed_;
};

void ParametersTabTest::cleanup() {
    changed_.reset();
    tab_.reset();
    document_.reset();
}

// ------------------------------------------------------------------ parameter list

void ParametersTabTest::ListHasTheTemperatureRowOnlyWithoutATemperatureAxis_data() {
    // Each row gives the set-up and the list's expected labels (column 0) and values (column 1)
    // right after entering the tab.
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");

    // The worked Fe-O example stands at 300 K and has no parameter beyond the T row.
    QTest::newRow("no parameter") << SetUp::FeO2D << QStringList{"T [ K ]"} << QStringList{"300"};
    QTest::newRow("one parameter") << SetUp::FeCrOWithParameter << QStringList{"T [ K ]", "mu(Cr)"}
                                   << QStringList{"298.15", "-450"};
    // With T on an axis the list starts directly with the parameter, whose label reads RTln a(O2)
    // and whose value is -570.8.
    QTest::newRow("temperature axis")
        << SetUp::TemperatureAxisParameter << QStringList{"RTln a(O2)"} << QStringList{"-570.8"};
}

void ParametersTabTest::ListHasTheTemperatureRowOnlyWithoutATemperatureAxis() {
    QFETCH(SetUp, set_up);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    Open(set_up);
    QCOMPARE(Column(*ParameterList(), 0), labels);
    QCOMPARE(Column(*ParameterList(), 1), values);
    // Nothing is selected after entering, so nothing can be edited yet.
    QVERIFY(ParameterList()->selectedItems().isEmpty());
    // Every editing control of the parameter side must be disabled. QVERIFY2 reports which one is
    // not.
    for (const char* name : {"parameterLabelEdit", "parameterTypeCombo", "parameterValueEdit",
                             "applyParameterLabelButton", "applyParameterTypeButton",
                             "applyParameterValueButton", "parameterTrackbar"})
        QVERIFY2(!Child<QWidget>(name)->isEnabled(), name);
}

// label_and_type covers the label edit, the type combo and their buttons. value covers the value
// edit, its apply button and the trackbar. label, types and shown are what the selected row fills
// in.
void ParametersTabTest::SelectionEnablesWhatTheRowAllows_data() {
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("label_and_type");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("shown");

    // The temperature of data without temperature dependence stays as read.
    QTest::newRow("fixed temperature") << SetUp::FeCrOWithParameter << 0 << false << false
                                       << "T [ K ]" << QStringList{"T [K]"} << "298.15";
    // Temperature-dependent data lets T be changed, but its label and its single type stay fixed.
    QTest::newRow("variable temperature") << SetUp::VariableTemperature << 0 << false << true
                                          << "T [ K ]" << QStringList{"T [K]"} << "298.15";
    // An energy parameter offers five types, including the two log activity forms.
    QTest::newRow("energy parameter")
        << SetUp::FeCrOWithParameter << 1 << true << true << "mu(Cr)"
        << QStringList{"Energy [kJ]", "Energy [eV]", "Potential [V]", "log a", "-log a"} << "-450";
    // With a T axis a parameter cannot become a log activity.
    QTest::newRow("parameter beside a T axis")
        << SetUp::TemperatureAxisParameter << 0 << true << true << "RTln a(O2)"
        << QStringList{"Energy [kJ]", "Energy [eV]", "Potential [V]"} << "-570.8";
}

// Selecting a row fills the editors from the model but must not redraw. The last check verifies
// that no redraw was counted.
void ParametersTabTest::SelectionEnablesWhatTheRowAllows() {
    QFETCH(SetUp, set_up);
    QFETCH(int, row);
    QFETCH(bool, label_and_type);
    QFETCH(bool, value);
    QFETCH(QString, label);
    QFETCH(QStringList, types);
    QFETCH(QString, shown);
    Open(set_up);
    SelectParameterRow(row);
    for (const char* name : {"parameterLabelEdit", "parameterTypeCombo",
                             "applyParameterLabelButton", "applyParameterTypeButton"})
        QVERIFY2(Child<QWidget>(name)->isEnabled() == label_and_type, name);
    for (const char* name :
         {"parameterValueEdit", "applyParameterValueButton", "parameterTrackbar"})
        QVERIFY2(Child<QWidget>(name)->isEnabled() == value, name);
    QCOMPARE(LineEdit("parameterLabelEdit")->text(), label);
    QCOMPARE(LineEdit("parameterValueEdit")->text(), shown);
    auto* type_list = Child<QComboBox>("parameterTypeCombo");
    QStringList items;
    for (int i = 0; i < type_list->count(); ++i) items << type_list->itemText(i);
    QCOMPARE(items, types);
    // Index 0 is expected selected in every row, i.e. the combo is loaded with the row's current
    // type first.
    QCOMPARE(type_list->currentIndex(), 0);
    QCOMPARE(changed_->Redraws(), 0);
}

// Uses the four-axis system, where both cut slots are free. The names of unnamed controls are
// joined into the failure message.
void ParametersTabTest::EveryControlHasAnAccessibleName() {
    Open(SetUp::Generated4D);
    const QStringList unnamed = UnnamedControls(tab_.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// ------------------------------------------------------------------ temperature

void ParametersTabTest::TemperatureIsAppliedAndTheRangeWidens() {
    // A temperature above the stored highest one raises that limit to 1200 K. The lowest stays
    // 298.15. One redraw and one temperature change are counted.
    Open(SetUp::VariableTemperature);
    SelectParameterRow(0);
    Type("parameterValueEdit", QStringLiteral("1200"));
    Click("applyParameterValueButton");
    QCOMPARE(Model().Temperature(), 1200.0);
    QCOMPARE(Model().HighestTemperature(), 1200.0);
    QCOMPARE(Model().LowestTemperature(), 298.15);
    QCOMPARE(ParameterList()->topLevelItem(0)->text(1), QStringLiteral("1200"));
    QCOMPARE(changed_->Redraws(), 1);
    QCOMPARE(changed_->Count(Change::Temperature), 1);
}

// Each row is text typed into the T value edit and the single message box it must raise.
void ParametersTabTest::TemperatureRefusals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // 0 K is a real number but is refused because the set-up shows a log a axis.
    QTest::newRow("0 K with a log a axis") << "0" << kZeroKelvin;
    QTest::newRow("not a number") << "warm"
                                  << "\"warm\" is an invalid float";
    QTest::newRow("not a finite number") << "nan"
                                         << "\"nan\" is an invalid float";
    QTest::newRow("infinite") << "inf"
                              << "\"inf\" is an invalid float";
}

// ScriptedPrompts is created before the click so it answers and records the message box.
// Afterwards the model, the listed value and the change counts must be as they were.
void ParametersTabTest::TemperatureRefusals() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Open(SetUp::VariableTemperature);
    SelectParameterRow(0);
    Type("parameterValueEdit", typed);
    ScriptedPrompts prompts;
    Click("applyParameterValueButton");
    QCOMPARE(prompts.Messages(), QStringList{message});
    QCOMPARE(Model().Temperature(), 298.15);
    QCOMPARE(ParameterList()->topLevelItem(0)->text(1), QStringLiteral("298.15"));
    QCOMPARE(changed_->Redraws(), 0);
    QCOMPARE(changed_->Count(Change::Temperature), 0);
}

// ------------------------------------------------------------------ parameters

void ParametersTabTest::ParameterValueWidensTheRange_data() {
    // typed is the edit's text. value, lower and upper are the axis after Apply. ends are the
    // trackbar's button texts.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QStringList>("ends");  // the trackbar's buttons, on its positions

    // mu(Cr) runs from -450 to 0, a tenth of a position per unit.
    QTest::newRow("inside") << "-200" << -200.0 << -450.0 << 0.0 << QStringList{"-450", "0"};
    // 25.5 raises the upper limit to 25.5, but the trackbar's end button shows 20. With ten units
    // a position the end is rounded down: 20 ≤ 25.5 < 30.
    QTest::newRow("above") << "25.5" << 25.5 << -450.0 << 25.5 << QStringList{"-450", "20"};
    // Below the range, the lower limit follows the value to -500, which already lies on a
    // position.
    QTest::newRow("below") << "-500" << -500.0 << -500.0 << 0.0 << QStringList{"-500", "0"};
    // Unparsable text is applied as the lower limit, -450. The limits stay put, and Apply still
    // counts as a redraw.
    QTest::newRow("not a number reads as the lower limit")
        << "x" << -450.0 << -450.0 << 0.0 << QStringList{"-450", "0"};
}

// Row 1 is mu(Cr), below the T row. The listed value is compared against QString::number's default
// format of the applied value.
void ParametersTabTest::ParameterValueWidensTheRange() {
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QStringList, ends);
    Open(SetUp::FeCrOWithParameter);
    SelectParameterRow(1);
    Type("parameterValueEdit", typed);
    Click("applyParameterValueButton");
    const Axis& axis = *Model().ParameterAxes()[0];
    QCOMPARE(axis.Value(), value);
    QCOMPARE(axis.LowerLimit(), lower);
    QCOMPARE(axis.UpperLimit(), upper);
    QCOMPARE(ParameterList()->topLevelItem(1)->text(1), QString::number(value));
    QCOMPARE(TrackbarEnds("parameterTrackbar"), ends);
    QCOMPARE(changed_->Redraws(), 1);
    QCOMPARE(changed_->Count(Change::Temperature), 0);
}

// Renaming changes the model's label and the list cell but draws nothing again.
void ParametersTabTest::ParameterLabelRenamesWithoutRedrawing() {
    Open(SetUp::FeCrOWithParameter);
    SelectParameterRow(1);
    Type("parameterLabelEdit", QStringLiteral("Cr potential"));
    Click("applyParameterLabelButton");
    QCOMPARE(Model().ParameterAxes()[0]->Label(), std::string("Cr potential"));
    QCOMPARE(ParameterList()->topLevelItem(1)->text(0), QStringLiteral("Cr potential"));
    QCOMPARE(changed_->Redraws(), 0);
}

// answer is the text typed into the label question, or no value for Cancel. prefilled is what the
// question offers, and label is the axis label afterwards.
void ParametersTabTest::ParameterTypeConvertsAndAsksForALabel_data() {
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<AxisType>("type");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("prefilled");
    QTest::addColumn<QString>("label");

    // An empty optional stands for pressing Cancel on the label question.
    const std::optional<QString> cancel;
    QTest::newRow("answered") << SetUp::FeCrOWithParameter << AxisType::EnergyEV
                              << std::optional<QString>("mu(Cr) / eV") << "mu(Cr)"
                              << "mu(Cr) / eV";
    // A new quantity is proposed under its own name, which Cancel keeps.
    QTest::newRow("cancelled keeps the proposed label")
        << SetUp::FeCrOWithParameter << AxisType::PotentialV << cancel << "E(Cr)"
        << "E(Cr)";
    // The conversion into an energy relabels the log activity before the question.
    QTest::newRow("cancelled keeps the converted label")
        << SetUp::FeCrOWithActivityParameter << AxisType::EnergyKJ << cancel << "RTln a(O2)"
        << "RTln a(O2)";
}

// Row 1 is the single parameter in both set-ups. The axis reference stays valid across the
// conversion, so its type, value and label can be read afterwards.
void ParametersTabTest::ParameterTypeConvertsAndAsksForALabel() {
    QFETCH(SetUp, set_up);
    QFETCH(AxisType, type);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, prefilled);
    QFETCH(QString, label);
    Open(set_up);
    SelectParameterRow(1);
    const Axis& axis = *Model().ParameterAxes()[0];
    // The expected value is computed by the model's own ConvertValue before the change, so the
    // test does not hard-code unit factors.
    const double value = Model().ConvertValue(axis.Type(), type, axis.Value());
    auto* type_list = Child<QComboBox>("parameterTypeCombo");
    // Combo items carry the AxisType as int data, so the target type is found by its data, not by
    // its position.
    type_list->setCurrentIndex(type_list->findData(static_cast<int>(type)));

    // Exactly one text prompt must appear, titled and worded as below. The type and converted
    // value are applied whether it is answered or cancelled.
    ScriptedPrompts prompts{TypedOrCancel(answer)};
    Click("applyParameterTypeButton");
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Text});
    const TextQuestion& asked = prompts.Asked()[0].Input;
    QCOMPARE(asked.Title, QStringLiteral("Molvex"));
    QCOMPARE(asked.Prompt, QStringLiteral("Parameter type (unit) is being changed.\n"
                                          "Set the parameter label appropriately."));
    QCOMPARE(asked.Prefilled, prefilled);
    QCOMPARE(axis.Type(), type);
    QCOMPARE(axis.Value(), value);
    QCOMPARE(QString::fromStdString(axis.Label()), label);
    QCOMPARE(ParameterList()->topLevelItem(1)->text(0), label);
    QCOMPARE(LineEdit("parameterLabelEdit")->text(), label);
    // The value edit shows the converted value at five significant digits, while the list shows
    // the label.
    QCOMPARE(LineEdit("parameterValueEdit")->text(), QString::number(value, 'g', 5));
    QCOMPARE(type_list->currentData().toInt(), static_cast<int>(type));
    QCOMPARE(changed_->Redraws(), 1);
}

// With the combo left on the row's own type, Apply asks nothing and draws nothing. The parameter
// stays an energy in kJ.
void ParametersTabTest::SameParameterTypeChangesNothing() {
    Open(SetUp::FeCrOWithParameter);
    SelectParameterRow(1);
    ScriptedPrompts prompts;
    Click("applyParameterTypeButton");
    QVERIFY(prompts.Asked().isEmpty());
    QCOMPARE(Model().ParameterAxes()[0]->Type(), AxisType::EnergyKJ);
    QCOMPARE(changed_->Redraws(), 0);
}

// ------------------------------------------------------------------ cut planes

void ParametersTabTest::CutEditorFollowsTheDisplayAxes_data() {
    // enabled has one character per slot (X, Y, Z, projection), '+' for an enabled edit.
    // add_enabled tells whether a free cut slot remains.
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("enabled");  // X, Y, Z, projection factor: '+' enabled
    QTest::addColumn<bool>("add_enabled");

    // In the two-axis worked example both cut slots are held by fixed planes, so Add is disabled
    // even though X and Y can be typed.
    QTest::newRow("two axes") << SetUp::FeO2D << QStringList{"mu(Fe)", "log a(O2)", "", ""}
                              << "++--" << false;
    QTest::newRow("three axes") << SetUp::FeCrO3D
                                << QStringList{"mu(Fe)", "mu(Cr)", "log a(O2)", ""} << "+++-"
                                << true;
    QTest::newRow("four axes") << SetUp::Generated4D
                               << QStringList{"mu(E1)", "mu(E2)", "mu(E3)", "mu(E4)"} << "++++"
                               << true;
}

// The label and edit arrays are indexed by slot number, so kSlotX to kSlotW must run over 0 to 3.
void ParametersTabTest::CutEditorFollowsTheDisplayAxes() {
    QFETCH(SetUp, set_up);
    QFETCH(QStringList, labels);
    QFETCH(QString, enabled);
    QFETCH(bool, add_enabled);
    Open(set_up);
    const char* label_names[] = {"cutXAxisLabel", "cutYAxisLabel", "cutZAxisLabel",
                                 "cutWAxisLabel"};
    const char* edit_names[] = {"cutXEdit", "cutYEdit", "cutZEdit", "cutWEdit"};
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        QCOMPARE(Child<QLabel>(label_names[slot])->text(), labels[slot]);
        QVERIFY2(LineEdit(edit_names[slot])->isEnabled() == (enabled[slot] == QLatin1Char('+')),
                 edit_names[slot]);
    }
    QCOMPARE(Child<QPushButton>("addCutButton")->isEnabled(), add_enabled);
    // The editor starts at the plane X = 0.
    QStringList start;
    for (const char* name : {"cutXEdit", "cutYEdit", "cutZEdit", "cutWEdit", "cutConstantEdit"})
        start << LineEdit(name)->text();
    // The parentheses keep the braced list's commas from splitting the QCOMPARE macro arguments.
    QCOMPARE(start, (QStringList{"1", "0", "0", "0", "0"}));
    // The constant-term controls stay disabled while no cut plane is selected.
    QVERIFY(!LineEdit("constTermEdit")->isEnabled());
    QVERIFY(!Child<QPushButton>("applyConstTermButton")->isEnabled());
    QVERIFY(!Child<QWidget>("constTermTrackbar")->isEnabled());
}

// equation is what is typed, and text is the single line the cut list must show for it.
void ParametersTabTest::CutPlaneTextLeavesOutZeroFactors_data() {
    QTest::addColumn<Equation>("equation");
    QTest::addColumn<QString>("text");

    // A negative factor is written after the plus sign rather than folded into a minus.
    QTest::newRow("negative factor follows the plus")
        << Equation{"1", "-0.5", "0", "0", "2"} << "1 mu(E1) + -0.5 mu(E2) = 2";
    QTest::newRow("one term") << Equation{"1", "0", "0", "0", "2"} << "1 mu(E1) = 2";
    QTest::newRow("projection axis only") << Equation{"0", "0", "0", "1", "7"} << "1 mu(E4) = 7";
    QTest::newRow("every axis") << Equation{"2.5", "1", "-1", "0.125", "-3"}
                                << "2.5 mu(E1) + 1 mu(E2) + -1 mu(E3) + 0.125 mu(E4) = -3";
    // Numbers keep five significant digits, and exponents use an upper-case E: 0.333333 becomes
    // 0.33333 and 123456 becomes 1.2346E5.
    QTest::newRow("five significant digits")
        << Equation{"0.333333", "0", "0", "0", "123456"} << "0.33333 mu(E1) = 1.2346E5";
    // "y" reads as a factor of 0 and is left out. "c" reads as a constant of 0.
    QTest::newRow("text that is not a number reads as 0")
        << Equation{"1", "y", "0", "0", "c"} << "1 mu(E1) = 0";
}

// Generated4D shows four axes labelled mu(E1) to mu(E4), so each factor maps to one of those
// labels. One Add is one redraw.
void ParametersTabTest::CutPlaneTextLeavesOutZeroFactors() {
    QFETCH(Equation, equation);
    QFETCH(QString, text);
    Open(SetUp::Generated4D);
    AddCut(equation);
    QCOMPARE(Lines(*CutList()), QStringList{text});
    QCOMPARE(changed_->Redraws(), 1);
}

// A nonzero constant does not save a plane whose factors are all zero. Nothing is added, listed or
// drawn.
void ParametersTabTest::AllZeroCutPlaneIsRefused() {
    Open(SetUp::Generated4D);
    ScriptedPrompts prompts;
    AddCut({"0", "0", "0", "0", "5"});
    QCOMPARE(prompts.Messages(), QStringList{"Cannot set all factors to 0."});
    QCOMPARE(Model().UserCutPlaneCount(), 0);
    QCOMPARE(CutList()->count(), 0);
    QCOMPARE(changed_->Redraws(), 0);
}

// Adding selects the new line, which enables the constant-term controls and fills them with its
// constant. The second plane takes the last free slot, so Add turns off.
void ParametersTabTest::AddSelectsTheNewPlaneAndFillsTheSlots() {
    Open(SetUp::Generated4D);
    AddCut({"1", "0", "0", "0", "-10"});
    QCOMPARE(CutList()->currentRow(), 0);
    QVERIFY(LineEdit("constTermEdit")->isEnabled());
    QVERIFY(Child<QPushButton>("applyConstTermButton")->isEnabled());
    QVERIFY(Child<QWidget>("constTermTrackbar")->isEnabled());
    QCOMPARE(LineEdit("constTermEdit")->text(), QStringLiteral("-10"));
    QVERIFY(Child<QPushButton>("addCutButton")->isEnabled());

    AddCut({"0", "1", "0", "0", "-20"});
    QCOMPARE(Lines(*CutList()), (QStringList{"1 mu(E1) = -10", "1 mu(E2) = -20"}));
    QCOMPARE(CutList()->currentRow(), 1);
    QCOMPARE(LineEdit("constTermEdit")->text(), QStringLiteral("-20"));
    QCOMPARE(Model().UserCutPlaneCount(), 2);
    QVERIFY(!Child<QPushButton>("addCutButton")->isEnabled());
    QCOMPARE(changed_->Redraws(), 2);
}

// The three-axis Fe-Cr-O set-up has one free slot, so a single plane leaves Add disabled.
void ParametersTabTest::FixedPlaneLeavesOneSlot() {
    Open(SetUp::FeCrO3D);
    AddCut({"1", "1", "0", "0", "-300"});
    QCOMPARE(Lines(*CutList()), QStringList{"1 mu(Fe) + 1 mu(Cr) = -300"});
    QVERIFY(!Child<QPushButton>("addCutButton")->isEnabled());
}

// Two planes are added first. The spy is cleared so only the deletions are counted.
void ParametersTabTest::DeleteRemovesTheSelectedPlane() {
    Open(SetUp::Generated4D);
    AddCut({"1", "0", "0", "0", "-10"});
    AddCut({"0", "1", "0", "0", "-20"});
    changed_->clear();

    // Without a selected line Delete does nothing.
    CutList()->clearSelection();
    Click("deleteCutButton");
    QCOMPARE(Model().UserCutPlaneCount(), 2);
    QCOMPARE(changed_->Redraws(), 0);

    // Deleting the first plane leaves the -20 plane. A slot frees up, so Add is enabled again, and
    // with no line selected the constant-term edit is disabled.
    CutList()->setCurrentRow(0);
    Click("deleteCutButton");
    QCOMPARE(Model().UserCutPlaneCount(), 1);
    QCOMPARE(Model().UserCutPlane(0)->ConstTerm(), -20.0);
    QCOMPARE(Lines(*CutList()), QStringList{"1 mu(E2) = -20"});
    QVERIFY(Child<QPushButton>("addCutButton")->isEnabled());
    QVERIFY(!LineEdit("constTermEdit")->isEnabled());
    QCOMPARE(changed_->Redraws(), 1);

    CutList()->setCurrentRow(0);
    Click("deleteCutButton");
    QCOMPARE(Model().UserCutPlaneCount(), 0);
    QCOMPARE(CutList()->count(), 0);
}

// The plane's log a limits are read after adding it. 1000 must lie above the upper one for the
// widening to be seen.
void ParametersTabTest::ConstTermIsAppliedAndTheRangeWidens() {
    Open(SetUp::Generated4D);
    AddCut({"1", "0", "0", "0", "-10"});
    Phase& plane = *Model().UserCutPlane(0);
    const double lower = plane.LogALowerLimit();
    const double upper = plane.LogAUpperLimit();
    QVERIFY(upper < 1000);
    changed_->clear();

    // 1000 becomes the constant and the new upper limit, the lower limit stays, and the list line
    // is rewritten.
    Type("constTermEdit", QStringLiteral("1000"));
    Click("applyConstTermButton");
    QCOMPARE(plane.ConstTerm(), 1000.0);
    QCOMPARE(plane.LogALowerLimit(), lower);
    QCOMPARE(plane.LogAUpperLimit(), 1000.0);
    QCOMPARE(Lines(*CutList()), QStringList{"1 mu(E1) = 1000"});
    QCOMPARE(changed_->Redraws(), 1);

    // Text that is not a number reads as the lower end of the range.
    Type("constTermEdit", QStringLiteral("c"));
    Click("applyConstTermButton");
    QCOMPARE(plane.ConstTerm(), lower);
    QCOMPARE(LineEdit("constTermEdit")->text(), QString::number(lower, 'g', 5).toUpper());
}

// Two planes are added and the first is selected, then 3 is typed into the X factor without
// applying it. That pending text shows whether a refresh rebuilt the editor.
void ParametersTabTest::StaleCutsAreRefreshedKeepingTheSelection() {
    Open(SetUp::Generated4D);
    AddCut({"1", "0", "0", "0", "-10"});
    AddCut({"0", "2", "0", "0", "-20"});
    CutList()->setCurrentRow(0);
    Type("cutXEdit", QStringLiteral("3"));

    // Unmarked, showing the tab changes nothing.
    tab_->RefreshCutsIfStale();
    QCOMPARE(Child<QLabel>("cutXAxisLabel")->text(), QStringLiteral("mu(E1)"));
    QCOMPARE(LineEdit("cutXEdit")->text(), QStringLiteral("3"));

    // A display axis relabelled elsewhere (on the display tab) marks the cut page.
    document_->Edit([](SystemModel& model) { model.AxisAt(0).SetDisplayLabel("E1 potential"); });
    tab_->RefreshCutsIfStale();
    QCOMPARE(Child<QLabel>("cutXAxisLabel")->text(), QStringLiteral("E1 potential"));
    QCOMPARE(LineEdit("cutXEdit")->text(), QStringLiteral("1"));
    QCOMPARE(Lines(*CutList()), (QStringList{"1 E1 potential = -10", "2 mu(E2) = -20"}));
    QCOMPARE(CutList()->currentRow(), 0);
    QCOMPARE(LineEdit("constTermEdit")->text(), QStringLiteral("-10"));
    QVERIFY(LineEdit("constTermEdit")->isEnabled());
}

// The marking translator brackets every translated text. Sending the posted LanguageChange events
// makes the tab retranslate the T row's label, its label edit and its type.
void ParametersTabTest::TemperatureRowFollowsTheLanguage() {
    Open(SetUp::VariableTemperature);
    SelectParameterRow(0);
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(ParameterList()->topLevelItem(0)->text(0), QStringLiteral("[T [ K ]]"));
    QCOMPARE(LineEdit("parameterLabelEdit")->text(), QStringLiteral("[T [ K ]]"));
    QCOMPARE(Child<QComboBox>("parameterTypeCombo")->currentText(), QStringLiteral("[T [K]]"));
    // Removing the translator and delivering the change again brings back the plain label.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(ParameterList()->topLevelItem(0)->text(0), QStringLiteral("T [ K ]"));
}

// ------------------------------------------------------------------ trackbars

void ParametersTabTest::ParameterTrackbarStepsTheValue() {
    // The trackbar shows -450 to 0 with the thumb on the value -450. One Right key is one position
    // of ten units, so the value becomes -440 in the model, the edit and the list, with one redraw
    // and no temperature change.
    Open(SetUp::FeCrOWithParameter);
    SelectParameterRow(1);
    QCOMPARE(TrackbarEnds("parameterTrackbar"), (QStringList{"-450", "0"}));
    // Ten units a position: one step up from -450.
    PressOnTrackbar("parameterTrackbar", Qt::Key_Right);
    QCOMPARE(Model().ParameterAxes()[0]->Value(), -440.0);
    QCOMPARE(LineEdit("parameterValueEdit")->text(), QStringLiteral("-440"));
    QCOMPARE(ParameterList()->topLevelItem(1)->text(1), QStringLiteral("-440"));
    QCOMPARE(changed_->Redraws(), 1);
    QCOMPARE(changed_->Count(Change::Temperature), 0);
}

// The value is 298.15 K, but the ends sit on positions rounded down, 290 and 790. The thumb starts
// on 290, so Right moves T to 300.
void ParametersTabTest::TemperatureTrackbarRefusesZeroWithALogAAxis() {
    Open(SetUp::VariableTemperature);
    SelectParameterRow(0);
    // 298.15 K to 798.15 K: ten kelvin a position, the thumb on 290 K.
    QCOMPARE(TrackbarEnds("parameterTrackbar"), (QStringList{"290", "790"}));
    PressOnTrackbar("parameterTrackbar", Qt::Key_Right);
    QCOMPARE(Model().Temperature(), 300.0);
    QCOMPARE(LineEdit("parameterValueEdit")->text(), QStringLiteral("300"));
    QCOMPARE(changed_->Count(Change::Temperature), 1);
    QCOMPARE(changed_->Redraws(), 1);

    {
        // The block ends this answer with the click. The lower end becomes 0 K, which changes a
        // limit but draws nothing.
        ScriptedPrompts prompts{TypedText{QStringLiteral("0")}};
        ClickTrackbarEnd("parameterTrackbar", "lowerEndButton");
    }
    QCOMPARE(Model().LowestTemperature(), 0.0);
    QCOMPARE(changed_->Redraws(), 1);

    // Home moves the thumb to 0 K, which a log a axis forbids. The message appears, T stays 300,
    // and the thumb goes back to 300 with no extra change or redraw.
    ScriptedPrompts prompts;
    PressOnTrackbar("parameterTrackbar", Qt::Key_Home);
    QCOMPARE(prompts.Messages(), QStringList{kZeroKelvin});
    QCOMPARE(Model().Temperature(), 300.0);
    QCOMPARE(Trackbar("parameterTrackbar")->Value(), 300.0);
    QCOMPARE(LineEdit("parameterValueEdit")->text(), QStringLiteral("300"));
    QCOMPARE(changed_->Count(Change::Temperature), 1);
    QCOMPARE(changed_->Redraws(), 1);
}

// lower_end chooses which end button is pressed. answer is typed into its prompt, and lower and
// upper are the limits expected afterwards.
void ParametersTabTest::ParameterTrackbarEndsKeepTheValueInside_data() {
    QTest::addColumn<bool>("lower_end");  // or the upper one
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");

    // The value is -200 in the range -450 to 0.
    QTest::newRow("lower end") << true << "-300" << -300.0 << 0.0;
    // An asked lower end of -100 lies above the value -200, so the end stops at the value, keeping
    // it inside the range. The last upper-end row works the same way from the other side.
    QTest::newRow("lower end above the value") << true << "-100" << -200.0 << 0.0;
    QTest::newRow("upper end") << false << "50" << -450.0 << 50.0;
    QTest::newRow("upper end below the value") << false << "-300" << -450.0 << -200.0;
    // "top" reads as 0, which equals the present upper end, so nothing moves.
    QTest::newRow("not a number reads as 0") << false << "top" << -450.0 << 0.0;
}

// The value is first set to -200 and the spy cleared. Changing an end must not move the value or
// redraw. Selecting T and then the parameter again reloads the trackbar from the model, which
// shows the new ends are stored there.
void ParametersTabTest::ParameterTrackbarEndsKeepTheValueInside() {
    QFETCH(bool, lower_end);
    QFETCH(QString, answer);
    QFETCH(double, lower);
    QFETCH(double, upper);
    Open(SetUp::FeCrOWithParameter);
    SelectParameterRow(1);
    Type("parameterValueEdit", QStringLiteral("-200"));
    Click("applyParameterValueButton");
    changed_->clear();

    ScriptedPrompts prompts{TypedText{answer}};
    ClickTrackbarEnd("parameterTrackbar", lower_end ? "lowerEndButton" : "upperEndButton");
    const Axis& axis = *Model().ParameterAxes()[0];
    QCOMPARE(axis.LowerLimit(), lower);
    QCOMPARE(axis.UpperLimit(), upper);
    QCOMPARE(axis.Value(), -200.0);
    QCOMPARE(changed_->Redraws(), 0);
    // Shown again, the parameter brings its range back.
    SelectParameterRow(0);
    SelectParameterRow(1);
    QCOMPARE(Trackbar("parameterTrackbar")->Lower(), lower);
    QCOMPARE(Trackbar("parameterTrackbar")->Upper(), upper);
}

// The constant term trackbar is checked against the plane's own log a limits, one position being
// 1/Scale. Each end lies at or below its limit and less than a step under it.
void ParametersTabTest::ConstTermTrackbarStepsTheConstant() {
    Open(SetUp::Generated4D);
    AddCut({"1", "0", "0", "0", "-10"});
    RangeTrackbar* trackbar = Trackbar("constTermTrackbar");
    Phase& plane = *Model().UserCutPlane(0);
    // The trackbar spans the plane's range, its ends rounded down onto positions.
    const double step = 1 / trackbar->Scale();
    QVERIFY(trackbar->Lower() <= plane.LogALowerLimit());
    QVERIFY(plane.LogALowerLimit() < trackbar->Lower() + step);
    QVERIFY(trackbar->Upper() <= plane.LogAUpperLimit());
    QVERIFY(plane.LogAUpperLimit() < trackbar->Upper() + step);
    changed_->clear();

    // One Right key moves the constant from -10 by exactly one step. The edit and the list line
    // show it at five significant digits, and one redraw is counted.
    PressOnTrackbar("constTermTrackbar", Qt::Key_Right);
    const double moved = -10 + step;
    QCOMPARE(plane.ConstTerm(), moved);
    QCOMPARE(LineEdit("constTermEdit")->text(), QString::number(moved, 'g', 5));
    QCOMPARE(Lines(*CutList()), QStringList{"1 mu(E1) = " + QString::number(moved, 'g', 5)});
    QCOMPARE(changed_->Redraws(), 1);

    {
        // Setting the upper end to 100 through its prompt changes the plane's upper limit without
        // redrawing.
        ScriptedPrompts prompts{TypedText{QStringLiteral("100")}};
        ClickTrackbarEnd("constTermTrackbar", "upperEndButton");
    }
    QCOMPARE(plane.LogAUpperLimit(), 100.0);
    QCOMPARE(changed_->Redraws(), 1);
}

// ------------------------------------------------------------------ bounds

void ParametersTabTest::ANumberBeyondItsBoundIsRefused_data() {
    // edit and button name the control that is typed into and the one pressed. quantity selects
    // the bound whose message is expected.
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("with_cut");
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Quantity>("quantity");
    // The cut editor holds no value of the model: what was typed stays to
    // be corrected. The other edits show the model's value again.
    QTest::addColumn<bool>("keeps_typed");
    const QByteArray value = "parameterValueEdit";
    const QByteArray apply_value = "applyParameterValueButton";
    // The same three numbers (very large, very large negative, very small) are tried in each of
    // five edits. The temperature, energy and constant-term edits go back to the model's value,
    // while the two cut editor fields keep the typed text.
    for (const char* typed : {"1e308", "-1e308", "1e-320"}) {
        QTest::addRow("temperature '%s'", typed)
            << SetUp::VariableTemperature << 0 << false << value << apply_value
            << QString::fromLatin1(typed) << Quantity::Temperature << false;
        QTest::addRow("energy parameter '%s'", typed)
            << SetUp::FeCrOWithParameter << 1 << false << value << apply_value
            << QString::fromLatin1(typed) << Quantity::Energy << false;
        QTest::addRow("cut factor '%s'", typed)
            << SetUp::Generated4D << -1 << false << QByteArray("cutYEdit")
            << QByteArray("addCutButton") << QString::fromLatin1(typed) << Quantity::CutFactor
            << true;
        QTest::addRow("cut constant '%s'", typed)
            << SetUp::Generated4D << -1 << false << QByteArray("cutConstantEdit")
            << QByteArray("addCutButton") << QString::fromLatin1(typed) << Quantity::CutConstant
            << true;
        // The constant-term edit needs a selected plane, so this row alone prepares one.
        QTest::addRow("constant term '%s'", typed)
            << SetUp::Generated4D << -1 << true << QByteArray("constTermEdit")
            << QByteArray("applyConstTermButton") << QString::fromLatin1(typed)
            << Quantity::CutConstant << false;
    }
    // Beyond the magnitude rows, temperature also refuses anything below 0 K.
    QTest::newRow("temperature below 0 K") << SetUp::VariableTemperature << 0 << false << value
                                           << apply_value << "-5" << Quantity::Temperature << false;
    // The bound follows the parameter's type: 2e6 is a fine energy.
    QTest::newRow("log a parameter") << SetUp::FeCrOWithActivityParameter << 1 << false << value
                                     << apply_value << "2e6" << Quantity::LogA << false;
    // A factor of 1e-12 is refused as too small to divide by, although it is not zero.
    QTest::newRow("cut factor too small to divide by")
        << SetUp::Generated4D << -1 << false << QByteArray("cutXEdit") << QByteArray("addCutButton")
        << "1e-12" << Quantity::CutFactor << true;
}

// Before the click the test keeps the model state, the edit's text, the listed values and the cut
// lines. After the refusal all of these must be unchanged, the edit showing either its old text or
// the typed text, as keeps_typed says, with no redraw or temperature change.
void ParametersTabTest::ANumberBeyondItsBoundIsRefused() {
    QFETCH(SetUp, set_up);
    QFETCH(int, row);
    QFETCH(bool, with_cut);
    QFETCH(QByteArray, edit);
    QFETCH(QByteArray, button);
    QFETCH(QString, typed);
    QFETCH(Quantity, quantity);
    QFETCH(bool, keeps_typed);
    Prepare(set_up, row, with_cut);
    const ParameterState before = StateOf(Model());
    const QString shown = LineEdit(edit.constData())->text();
    const QStringList list = Column(*ParameterList(), 1);
    const QStringList cuts = Lines(*CutList());
    Type(edit.constData(), typed);

    ScriptedPrompts prompts;
    Click(button.constData());
    QCOMPARE(prompts.Messages(), QStringList{BoundMessage(quantity, typed)});
    QVERIFY(StateOf(Model()) == before);
    QCOMPARE(LineEdit(edit.constData())->text(), keeps_typed ? typed : shown);
    QCOMPARE(Column(*ParameterList(), 1), list);
    QCOMPARE(Lines(*CutList()), cuts);
    QCOMPARE(changed_->Redraws(), 0);
    QCOMPARE(changed_->Count(Change::Temperature), 0);
}

// answer is typed into the end button's prompt. Each row's number lies beyond the bound of the
// quantity named.
void ParametersTabTest::ATrackbarEndBeyondItsBoundIsRefused_data() {
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("with_cut");
    QTest::addColumn<QByteArray>("trackbar");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Quantity>("quantity");
    const QByteArray parameter = "parameterTrackbar";
    const QByteArray constant = "constTermTrackbar";
    QTest::newRow("temperature, huge upper end")
        << SetUp::VariableTemperature << 0 << false << parameter << QByteArray("upperEndButton")
        << "1e308" << Quantity::Temperature;
    QTest::newRow("temperature, lower end below 0 K")
        << SetUp::VariableTemperature << 0 << false << parameter << QByteArray("lowerEndButton")
        << "-20" << Quantity::Temperature;
    QTest::newRow("energy parameter, huge lower end")
        << SetUp::FeCrOWithParameter << 1 << false << parameter << QByteArray("lowerEndButton")
        << "-1e308" << Quantity::Energy;
    QTest::newRow("log a parameter, upper end")
        << SetUp::FeCrOWithActivityParameter << 1 << false << parameter
        << QByteArray("upperEndButton") << "2e6" << Quantity::LogA;
    QTest::newRow("constant term, huge upper end")
        << SetUp::Generated4D << -1 << true << constant << QByteArray("upperEndButton") << "1e308"
        << Quantity::CutConstant;
    QTest::newRow("constant term, huge lower end")
        << SetUp::Generated4D << -1 << true << constant << QByteArray("lowerEndButton") << "-1e308"
        << Quantity::CutConstant;
}

// A refused end must leave the model state and both end buttons' texts as they were, and nothing
// may be redrawn.
void ParametersTabTest::ATrackbarEndBeyondItsBoundIsRefused() {
    QFETCH(SetUp, set_up);
    QFETCH(int, row);
    QFETCH(bool, with_cut);
    QFETCH(QByteArray, trackbar);
    QFETCH(QByteArray, button);
    QFETCH(QString, answer);
    QFETCH(Quantity, quantity);
    Prepare(set_up, row, with_cut);
    const ParameterState before = StateOf(Model());
    const QStringList ends = TrackbarEnds(trackbar.constData());

    ScriptedPrompts prompts{TypedText{answer}};
    ClickTrackbarEnd(trackbar.constData(), button.constData());
    QCOMPARE(prompts.Messages(), QStringList{BoundMessage(quantity, answer)});
    QVERIFY(StateOf(Model()) == before);
    QCOMPARE(TrackbarEnds(trackbar.constData()), ends);
    QCOMPARE(changed_->Redraws(), 0);
}

// QTEST_MAIN creates the application object and runs each private slot in turn. The moc file
// included after it provides the meta-object the Q_OBJECT class in this source needs.
QTEST_MAIN(ParametersTabTest)
#include "parameters_tab_test.moc"
