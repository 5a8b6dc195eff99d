// The display tab of the controller page driven headless on the example
// tables: what entering the page fills and enables, the axis settings with
// their messages in order, numbers beyond their bound, inverse display, the display settings and
// the rotation buttons.
#include "ui/pages/display_tab.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/magnitudes.h"
#include "core/system_model.h"
#include "tests/ui/change_spy.h"
#include "tests/ui/example_models.h"
#include "tests/ui/marking_translator.h"
#include "tests/ui/scripted_prompts.h"
#include "tests/ui/unnamed_controls.h"
#include "ui/document.h"
#include "ui/number_entry.h"

using namespace molvex;

namespace {

// Each set-up names one example table and the diagram choices Prepared applies to it.
enum class SetUp {
    FeO2D,
    FeCrO3D,
    TemperatureAxis,
    InverseTemperatureAxis,
    FeCrOAtZeroKelvin,
    FeCrOProjected
};

// Picks the table file and choices for a set-up; cases that set nothing keep the Fe-O file and
// default choices. Open treats a null result as a failed test.
std::unique_ptr<SystemModel> Prepared(SetUp set_up) {
    DiagramChoices choices;
    const char* file = "fe-o.csv";
    switch (set_up) {
        case SetUp::FeO2D: break;
        case SetUp::FeCrO3D: file = "fe-cr-o.csv"; break;
        // Both temperature set-ups read the same table and differ only in the temperature axis
        // mode.
        case SetUp::TemperatureAxis:
            file = "fe-o-t.csv";
            choices.TemperatureAxis = TemperatureAxisMode::Temperature;
            break;
        case SetUp::InverseTemperatureAxis:
            file = "fe-o-t.csv";
            choices.TemperatureAxis = TemperatureAxisMode::InverseTemperature;
            break;
        case SetUp::FeCrOAtZeroKelvin:
            // Two energy axes, so that 0 K is allowed until a log a axis is chosen.
            file = "fe-cr-o.csv";
            // One name per slot, X, Y, Z then W; "none" leaves a slot unused, so this diagram has
            // neither a Z nor a projection axis.
            choices.Axes = {"mu(Fe)", "mu(Cr)", "none", "none"};
            choices.Temperature = 0;
            break;
        case SetUp::FeCrOProjected:
            file = "fe-cr-o.csv";
            // The fourth name fills the projection slot W; ProjectionAxisTakesAnyOfferedType
            // expects it used and showing log a.
            choices.Axes = {"mu(Fe)", "mu(Cr)", "none", "log a(O2)"};
            break;
    }
    // The worked example for Fe-O: the tests know its numbers.
    if (set_up == SetUp::FeO2D) return WorkedExampleModel(choices);
    return ExampleModel(file, choices);
}

// What the axis settings may change in the model.
struct AxisState {
    // Types and Labels cover all four slots; the three-element arrays cover X, Y and Z only, since
    // StateOf records just type and label for W.
    std::array<int, 4> Types{};
    std::array<double, 3> Lower{}, Upper{}, Zoom{};
    std::array<bool, 3> Inverse{};
    std::array<std::string, 4> Labels;
    // The defaulted comparison lets a test check in one QVERIFY that a refused or cancelled action
    // left every recorded field as it was.
    bool operator==(const AxisState&) const = default;
};

// Takes a snapshot of what Apply can change. Slot numbers serve directly as array indices, so the
// loop relies on X through W being 0 to 3 with kSlotW last.
AxisState StateOf(const SystemModel& model) {
    AxisState state;
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        const Axis& axis = model.DisplayAxis(slot);
        state.Types[slot] = static_cast<int>(axis.Type());
        state.Labels[slot] = axis.DisplayLabel();
        // W has no limits, zoom or inverse entry in the snapshot.
        if (slot == kSlotW) continue;
        state.Lower[slot] = axis.LowerLimit();
        state.Upper[slot] = axis.UpperLimit();
        state.Zoom[slot] = model.Zoom(slot);
        state.Inverse[slot] = axis.ShowsInverse();
    }
    return state;
}

using Codes = QList<int>;

// Lists the item data of every entry in order, the axis type codes a type list offers, so a test
// compares both which types are offered and their order.
Codes ItemCodes(const QComboBox& list) {
    Codes codes;
    for (int i = 0; i < list.count(); ++i) codes << list.itemData(i).toInt();
    return codes;
}

}  // namespace

// Registering these types lets them be data-table columns and QFETCH targets.
Q_DECLARE_METATYPE(SetUp)
Q_DECLARE_METATYPE(molvex::AxisType)
Q_DECLARE_METATYPE(molvex::Quantity)
using TabAction = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(TabAction)

class DisplayTabTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function; the spy and the tab go before the document they refer to.
    void cleanup();

    void EnteringFillsAndEnablesForTheSetUp_data();
    void EnteringFillsAndEnablesForTheSetUp();
    void EveryControlHasAnAccessibleName();
    void AxisSettingsMessagesComeInOrderAndChangeNothing_data();
    void AxisSettingsMessagesComeInOrderAndChangeNothing();
    void ANumberBeyondItsBoundIsRefusedAndTheModelShownAgain_data();
    void ANumberBeyondItsBoundIsRefusedAndTheModelShownAgain();
    void ApplyWritesTheModelAndCancelShowsItAgain();
    void AnotherQuantityProposesItsLabel();
    void ProjectionAxisTakesAnyOfferedType_data();
    void ProjectionAxisTakesAnyOfferedType();
    void AutoZoomDisablesTheZoomEditsAndFillsThemOnApply();
    void InverseBoxTogglesTheEditsOnly();
    void InverseLimitsAreAppliedAsReciprocals();
    void InverseBoxRefusesANumberBeyondItsBound_data();
    void InverseBoxRefusesANumberBeyondItsBound();
    void InverseDisplayIsClearedWhereItCannotHold();
    void DisplaySettingsReachTheStyleAtOnce_data();
    void DisplaySettingsReachTheStyleAtOnce();
    void EnteringDoesNotWriteTheStyleBack();
    void CaptionAppliesOnlyOnApply();
    void RotationButtons_data();
    void RotationButtons();
    void ViewPlaneButtons();
    void TypeListsFollowTheLanguageAndKeepTheirChoice();

private:
    // A fresh document with the set-up and a tab that has been entered.
    void Open(SetUp set_up) {
        // Every test gets a fresh document, so no state carries over from one test to the next.
        document_ = std::make_unique<Document>(nullptr);
        auto model = Prepared(set_up);
        QVERIFY(model != nullptr);
        document_->SetModel(std::move(model));
        // The tab is shown so that enabled states and mouse clicks behave as on screen; Enter then
        // fills its controls from the model.
        tab_ = std::make_unique<DisplayTab>(*document_);
        tab_->show();
        tab_->Enter();
        // Made after Enter, the spy counts only what the test does afterwards, not what the first
        // entry caused.
        changed_ = std::make_unique<ChangeSpy>(*document_);
    }
    // Finds a control by object name; a missing name stops the whole run with qFatal instead of
    // letting the test dereference null.
    template <class T>
    T* Child(const char* name) {
        T* child = tab_->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) qFatal("no control %s", name);
        return child;
    }
    QLineEdit* LineEdit(const char* name) { return Child<QLineEdit>(name); }
    // Sends a real left click, passing modifiers such as Alt through for the small rotation steps.
    void Click(const char* name, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton, modifiers);
    }
    // Valid only after Open has given the document a model.
    SystemModel& Model() { return *document_->Model(); }

    // Reset by cleanup after each test, in reverse order of creation.
    std::unique_ptr<Document> document_;
    std::unique_ptr<DisplayTab> tab_;
    std::unique_ptr<ChangeSpy> changed_;
};

void DisplayTabTest::cleanup() {
    changed_.reset();
    tab_.reset();
    document_.reset();
}

// ------------------------------------------------------------------ entering

void DisplayTabTest::EnteringFillsAndEnablesForTheSetUp_data() {
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<bool>("z_used");
    QTest::addColumn<QString>("inverse_enabled");  // X, Y, Z: '+' enabled
    QTest::addColumn<Codes>("x_types");
    QTest::addColumn<Codes>("y_types");
    QTest::addColumn<Codes>("z_types");

    // Codes are compared in list order; these two lists are equal and kept apart by name only.
    const Codes energy_first{0, 4, 3, 1, 2};
    const Codes activity{0, 4, 3, 1, 2};
    // Without a Z axis the Z type list is empty and no inverse box is enabled.
    QTest::newRow("two-dimensional")
        << SetUp::FeO2D << false << "---" << energy_first << activity << Codes{};
    QTest::newRow("three-dimensional")
        << SetUp::FeCrO3D << true << "---" << energy_first << energy_first << activity;
    // With a T axis the log a axis has become an energy axis; with a 1/T
    // axis the energy axis a log a one, and neither family offers the other.
    QTest::newRow("T axis") << SetUp::TemperatureAxis << true << "---" << Codes{0, 4, 3}
                            << Codes{0, 4, 3} << Codes{5};
    // Only the 1/T axis in Z may be shown inverse, hence "--+".
    QTest::newRow("1/T axis") << SetUp::InverseTemperatureAxis << true << "--+" << Codes{1, 2}
                              << Codes{1, 2} << Codes{6};
}

void DisplayTabTest::EnteringFillsAndEnablesForTheSetUp() {
    QFETCH(SetUp, set_up);
    QFETCH(bool, z_used);
    QFETCH(QString, inverse_enabled);
    QFETCH(Codes, x_types);
    QFETCH(Codes, y_types);
    QFETCH(Codes, z_types);
    Open(set_up);
    // Whether Z is used comes from the model the set-up built.
    QCOMPARE(Model().IsDisplaySlotUsed(kSlotZ), z_used);

    QCOMPARE(ItemCodes(*Child<QComboBox>("xTypeCombo")), x_types);
    QCOMPARE(ItemCodes(*Child<QComboBox>("yTypeCombo")), y_types);
    QCOMPARE(ItemCodes(*Child<QComboBox>("zTypeCombo")), z_types);
    // Each of these controls depends on a Z axis and must be enabled exactly when Z is used;
    // QVERIFY2 names the control that fails.
    for (const char* name :
         {"zLabelEdit", "zTypeCombo", "zLowerLimitEdit", "zUpperLimitEdit", "rotateUpButton",
          "rotateDownButton", "xzPlaneButton", "yzPlaneButton"})
        QVERIFY2(Child<QWidget>(name)->isEnabled() == z_used, name);
    const char* inverse_boxes[] = {"xShowInverseCheck", "yShowInverseCheck", "zShowInverseCheck"};
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        // The row string's character for this slot decides whether the box must be enabled.
        QVERIFY2(Child<QCheckBox>(inverse_boxes[slot])->isEnabled() ==
                     (inverse_enabled[slot] == QLatin1Char('+')),
                 inverse_boxes[slot]);
    }
    // W use is read from the model rather than the row, so the projection controls only have to
    // agree with it.
    const bool w_used = Model().IsDisplaySlotUsed(kSlotW);
    QCOMPARE(Child<QWidget>("projectionLabelEdit")->isEnabled(), w_used);
    QCOMPARE(Child<QWidget>("projectionTypeCombo")->isEnabled(), w_used);

    // Each used row shows its axis; the first entry starts with automatic zoom.
    const char* prefixes[] = {"x", "y", "z"};
    for (int slot = kSlotX; slot <= kSlotZ; ++slot) {
        const QByteArray p(prefixes[slot]);
        // An unused row is left empty, with no type selected (index -1).
        if (!Model().IsDisplaySlotUsed(slot)) {
            QVERIFY(LineEdit(p + "LowerLimitEdit")->text().isEmpty());
            QCOMPARE(Child<QComboBox>(p + "TypeCombo")->currentIndex(), -1);
            continue;
        }
        const Axis& axis = Model().DisplayAxis(slot);
        QCOMPARE(LineEdit(p + "LabelEdit")->text().toStdString(), axis.DisplayLabel());
        QCOMPARE(Child<QComboBox>(p + "TypeCombo")->currentData().toInt(),
                 static_cast<int>(axis.Type()));
        // Five significant digits at most.
        QCOMPARE(LineEdit(p + "LowerLimitEdit")->text(),
                 QString::number(axis.LowerLimit(), 'g', 5).toUpper());
        // toUpper writes an exponent with a capital E, so 1e-05 is expected as 1E-05.
        QCOMPARE(LineEdit(p + "UpperLimitEdit")->text(),
                 QString::number(axis.UpperLimit(), 'g', 5).toUpper());
        // Zoom edits stay disabled because automatic zoom is on at the first entry.
        QVERIFY(!LineEdit(p + "ZoomEdit")->isEnabled());
    }
    QVERIFY(Child<QCheckBox>("autoZoomCheck")->isChecked());
    // Filling the controls on entry must not count as a model change.
    QCOMPARE(changed_->Redraws(), 0);
}

void DisplayTabTest::EveryControlHasAnAccessibleName() {
    Open(SetUp::FeCrO3D);
    // UnnamedControls lists the controls that lack an accessible name; the list is joined into the
    // failure text.
    const QStringList unnamed = UnnamedControls(tab_.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// ------------------------------------------------------------------ axis settings

void DisplayTabTest::AxisSettingsMessagesComeInOrderAndChangeNothing_data() {
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<TabAction>("edit");
    QTest::addColumn<QMessageBox::StandardButton>("answer");  // NoButton: nothing asked
    QTest::addColumn<QStringList>("messages");

    // Sets an edit's text directly, so only Apply reads the new value.
    auto set = [](const char* name, const char* text) {
        return [name, text](QWidget& tab) {
            tab.findChild<QLineEdit*>(QString::fromLatin1(name))
                ->setText(QString::fromLatin1(text));
        };
    };
    // Runs a and then b; nesting chains longer edits in order.
    auto both = [](TabAction a, TabAction b) {
        return TabAction([a, b](QWidget& tab) {
            a(tab);
            b(tab);
        });
    };
    // setCurrentIndex alone emits no activated signal, so the label is not proposed anew as it is
    // in AnotherQuantityProposesItsLabel.
    auto choose_type = [](const char* list, AxisType type) {
        return TabAction([list, type](QWidget& tab) {
            auto* combo = tab.findChild<QComboBox*>(QString::fromLatin1(list));
            combo->setCurrentIndex(combo->findData(static_cast<int>(type)));
        });
    };
    // Clicking the box turns automatic zoom off and enables the zoom edits.
    auto manual_zoom = [](QWidget& tab) {
        tab.findChild<QCheckBox*>(QStringLiteral("autoZoomCheck"))->click();
    };
    auto inverse_z = [](QWidget& tab) {
        // Checked as the tab itself would show it, without toggling the edits.
        tab.findChild<QCheckBox*>(QStringLiteral("zShowInverseCheck"))->setChecked(true);
    };

    // These texts are compared exactly with what the prompts recorded.
    const QString types_changed =
        QStringLiteral("Axis types are being changed.\nAre axis labels, limits appropriately set?");
    const QString zero_kelvin = QStringLiteral("loga or pL axes cannot be used when T = 0 K.");
    const QString inverse_positive = QStringLiteral(
        "Lower limits and upper limits must be positive when inverse numbers are used.");
    const QString contradict = QStringLiteral("Lower limit and upper limit contradict.");
    const QString zoom_zero = QStringLiteral("Axis zoom factor cannot be 0.");
    const auto yes = QMessageBox::Yes;
    const auto unasked = QMessageBox::NoButton;

    // No to the type question ends Apply there: only the question appears and nothing is written.
    QTest::newRow("types changed, answered No")
        << SetUp::FeCrO3D << TabAction(choose_type("xTypeCombo", AxisType::EnergyEV))
        << QMessageBox::No << QStringList{types_changed};
    // Yes lets Apply go on to the next check, which refuses log a at 0 K.
    QTest::newRow("log a at 0 K after the question")
        << SetUp::FeCrOAtZeroKelvin << TabAction(choose_type("xTypeCombo", AxisType::LogA)) << yes
        << QStringList{types_changed, zero_kelvin};
    // With the row shown inverse, 0 and 1 are temperatures, and both must be positive.
    QTest::newRow("inverse row with a non-positive limit")
        << SetUp::InverseTemperatureAxis
        << both(inverse_z, both(set("zLowerLimitEdit", "0"), set("zUpperLimitEdit", "1")))
        << unasked << QStringList{inverse_positive};
    // The reciprocals of 2 and 4 are 0.5 and 0.25, so the stored lower limit would exceed the
    // upper one.
    QTest::newRow("inverse row whose reciprocals contradict")
        << SetUp::InverseTemperatureAxis
        << both(inverse_z, both(set("zLowerLimitEdit", "2"), set("zUpperLimitEdit", "4")))
        << unasked << QStringList{contradict};
    // Both edits parse as 0, and equal limits count as contradicting.
    QTest::newRow("limits that are no numbers read as 0 and 0")
        << SetUp::FeCrO3D << both(set("yLowerLimitEdit", "low"), set("yUpperLimitEdit", "high"))
        << unasked << QStringList{contradict};
    // After Yes, the limit check refuses a lower limit of 5 above an upper of -5.
    QTest::newRow("limits in the wrong order after the question")
        << SetUp::FeCrO3D
        << both(choose_type("zTypeCombo", AxisType::MinusLogA),
                both(set("zLowerLimitEdit", "5"), set("zUpperLimitEdit", "-5")))
        << yes << QStringList{types_changed, contradict};
    QTest::newRow("zoom factor 0") << SetUp::FeCrO3D << both(manual_zoom, set("zZoomEdit", "0"))
                                   << unasked << QStringList{zoom_zero};
    // Apply reports only the contradiction, so limits are checked before zoom factors and the
    // first refusal stops the rest.
    QTest::newRow("contradicting limits before a zero zoom")
        << SetUp::FeCrO3D
        << both(both(manual_zoom, set("xZoomEdit", "0")), set("xLowerLimitEdit", "1")) << unasked
        << QStringList{contradict};
    // Z is unused for Fe-O, so its edits are ignored and Apply succeeds with no message.
    QTest::newRow("an unused Z row is not read")
        << SetUp::FeO2D << both(set("zLowerLimitEdit", "3"), set("zUpperLimitEdit", "1")) << unasked
        << QStringList{};
}

void DisplayTabTest::AxisSettingsMessagesComeInOrderAndChangeNothing() {
    QFETCH(SetUp, set_up);
    QFETCH(TabAction, edit);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, messages);
    Open(set_up);
    // The snapshot is taken before the edit and the edits' texts after it, since a refusal must
    // keep both.
    const AxisState before = StateOf(Model());
    edit(*tab_);
    QStringList edits_before;
    for (QLineEdit* line : tab_->findChildren<QLineEdit*>()) edits_before << line->text();

    ScriptedPrompts prompts;
    // With no answer set, no question is expected; the recorded messages would show one if it
    // came.
    if (answer != QMessageBox::NoButton) prompts.SetNextAnswer(answer);
    Click("applyAxisSettingsButton");
    QCOMPARE(prompts.Messages(), messages);
    if (messages.isEmpty()) {
        // A clean Apply writes the model and causes exactly one redraw.
        QCOMPARE(changed_->Redraws(), 1);
        return;
    }
    QCOMPARE(changed_->Redraws(), 0);
    QVERIFY(StateOf(Model()) == before);
    QStringList edits_after;
    for (QLineEdit* line : tab_->findChildren<QLineEdit*>()) edits_after << line->text();
    // Refused input stays in the edits for the user to correct.
    QCOMPARE(edits_after, edits_before);
}

void DisplayTabTest::ANumberBeyondItsBoundIsRefusedAndTheModelShownAgain_data() {
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<TabAction>("prepare");  // before the number is typed
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Quantity>("quantity");
    QTest::addColumn<QStringList>("earlier");  // the messages before the bound's

    const TabAction nothing = [](QWidget&) {};
    auto choose_type = [](const char* list, AxisType type) {
        return TabAction([list, type](QWidget& tab) {
            auto* combo = tab.findChild<QComboBox*>(QString::fromLatin1(list));
            combo->setCurrentIndex(combo->findData(static_cast<int>(type)));
        });
    };
    const TabAction manual_zoom = [](QWidget& tab) {
        tab.findChild<QCheckBox*>(QStringLiteral("autoZoomCheck"))->click();
    };
    // Unlike the earlier table, a real click here converts the edits to temperatures, so the typed
    // number is read as one.
    const TabAction inverse_z = [](QWidget& tab) {
        tab.findChild<QCheckBox*>(QStringLiteral("zShowInverseCheck"))->click();
    };
    const QString types_changed =
        QStringLiteral("Axis types are being changed.\nAre axis labels, limits appropriately set?");

    // 1e308 is a finite double, yet outside what an energy axis takes.
    QTest::newRow("huge lower limit of a kJ axis") << SetUp::FeCrO3D << nothing << "xLowerLimitEdit"
                                                   << "1e308" << Quantity::Energy << QStringList{};
    QTest::newRow("huge negative upper limit of a kJ axis")
        << SetUp::FeCrO3D << nothing << "yUpperLimitEdit"
        << "-1e308" << Quantity::Energy << QStringList{};
    // A subnormal value is refused as well, not only huge ones.
    QTest::newRow("subnormal limit of a kJ axis") << SetUp::FeCrO3D << nothing << "yUpperLimitEdit"
                                                  << "1e-320" << Quantity::Energy << QStringList{};
    // 2e6 would be a fine energy, but is no log activity.
    QTest::newRow("limit of a log a axis") << SetUp::FeCrO3D << nothing << "zLowerLimitEdit"
                                           << "-2e6" << Quantity::LogA << QStringList{};
    // The bound of the new type applies, here log a, checked after the type question is answered
    // Yes.
    QTest::newRow("limit in the unit the axis is changed to")
        << SetUp::FeCrO3D << choose_type("xTypeCombo", AxisType::LogA) << "xLowerLimitEdit"
        << "-2e6" << Quantity::LogA << QStringList{types_changed};
    QTest::newRow("limit of a temperature axis")
        << SetUp::TemperatureAxis << nothing << "zUpperLimitEdit"
        << "1e308" << Quantity::Temperature << QStringList{};
    // Shown as reciprocals, the limits of a 1/T axis are temperatures.
    QTest::newRow("reciprocal limit of a 1/T axis")
        << SetUp::InverseTemperatureAxis << inverse_z << "zUpperLimitEdit"
        << "1e-320" << Quantity::Temperature << QStringList{};
    // Zoom factors have a bound of their own, checked for huge and subnormal values alike.
    QTest::newRow("huge zoom factor") << SetUp::FeCrO3D << manual_zoom << "yZoomEdit"
                                      << "1e308" << Quantity::Zoom << QStringList{};
    QTest::newRow("subnormal zoom factor") << SetUp::FeCrO3D << manual_zoom << "xZoomEdit"
                                           << "-1e-320" << Quantity::Zoom << QStringList{};
}

void DisplayTabTest::ANumberBeyondItsBoundIsRefusedAndTheModelShownAgain() {
    QFETCH(SetUp, set_up);
    QFETCH(TabAction, prepare);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(Quantity, quantity);
    QFETCH(QStringList, earlier);
    Open(set_up);
    prepare(*tab_);
    const AxisState before = StateOf(Model());
    // The edit name comes from the row as a QString and is converted to Latin-1 for Child.
    QLineEdit* line = LineEdit(edit.toLatin1().constData());
    // The text shown before typing, which the refusal must bring back.
    const QString shown = line->text();
    line->setText(typed);

    ScriptedPrompts prompts;
    // The earlier message is the question about the types, answered Yes.
    if (!earlier.isEmpty()) prompts.SetNextAnswer(QMessageBox::Yes);
    Click("applyAxisSettingsButton");
    // The expected refusal is rebuilt with the same magnitude check and the same strtod parse, so
    // the test follows the check's own wording.
    const std::optional<UserMessage> refusal = CheckMagnitude(
        quantity, std::strtod(typed.toLatin1().constData(), nullptr), typed.toStdString());
    QVERIFY(refusal);
    // Exactly the earlier messages and then the refusal, nothing else.
    QCOMPARE(prompts.Messages(), earlier + QStringList{QString::fromStdString(refusal->English())});
    // The refusal quotes the number as the user typed it.
    QVERIFY(prompts.Messages().last().contains(typed));
    QVERIFY(StateOf(Model()) == before);
    QCOMPARE(changed_->Redraws(), 0);
    // Here the refused edit shows the model's value again instead of keeping the typed text.
    QCOMPARE(line->text(), shown);
}

void DisplayTabTest::InverseBoxRefusesANumberBeyondItsBound_data() {
    QTest::addColumn<bool>("shown_inverse");  // before the click
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Quantity>("quantity");
    // With the box unchecked the edits hold 1/T, so the typed number is checked as an inverse
    // temperature when the click converts it.
    QTest::newRow("huge 1/T") << false << "1e308" << Quantity::InverseTemperature;
    QTest::newRow("subnormal 1/T") << false << "1e-320" << Quantity::InverseTemperature;
    // With the box checked the edits hold T, so the typed number is checked as a temperature on
    // the way back.
    QTest::newRow("huge T") << true << "1e308" << Quantity::Temperature;
    QTest::newRow("subnormal T") << true << "1e-320" << Quantity::Temperature;
}

void DisplayTabTest::InverseBoxRefusesANumberBeyondItsBound() {
    QFETCH(bool, shown_inverse);
    QFETCH(QString, typed);
    QFETCH(Quantity, quantity);
    Open(SetUp::InverseTemperatureAxis);
    const AxisState before = StateOf(Model());
    auto* box = Child<QCheckBox>("zShowInverseCheck");
    // The first click checks the box, so the row shows temperatures before the number is typed.
    if (shown_inverse) Click("zShowInverseCheck");
    const QString shown_lower = LineEdit("zLowerLimitEdit")->text();
    const QString label = LineEdit("zLabelEdit")->text();
    LineEdit("zUpperLimitEdit")->setText(typed);

    ScriptedPrompts prompts;
    // This click is the one refused; the conversion and its check happen before any Apply.
    Click("zShowInverseCheck");
    const std::optional<UserMessage> refusal = CheckMagnitude(
        quantity, std::strtod(typed.toLatin1().constData(), nullptr), typed.toStdString());
    QVERIFY(refusal);
    QCOMPARE(prompts.Messages(), QStringList{QString::fromStdString(refusal->English())});
    // The box stays as it was before the refused click.
    QCOMPARE(box->isChecked(), shown_inverse);
    QCOMPARE(LineEdit("zLowerLimitEdit")->text(), shown_lower);
    QCOMPARE(LineEdit("zLabelEdit")->text(), label);
    // The upper limit of the model, as the row shows it.
    const double upper = Model().DisplayAxis(kSlotZ).UpperLimit();
    // ShowNumber formats as the tab does; 1 / upper is the temperature the checked row shows.
    QCOMPARE(LineEdit("zUpperLimitEdit")->text(), ShowNumber(shown_inverse ? 1 / upper : upper));
    QVERIFY(StateOf(Model()) == before);
    QCOMPARE(changed_->Redraws(), 0);
}

void DisplayTabTest::AnotherQuantityProposesItsLabel() {
    Open(SetUp::FeCrO3D);  // X mu(Fe) in kJ, Z log a(O2)
    // Emitting activated makes the tab handle the choice as a user's pick, which proposes a label
    // for the new quantity.
    auto choose = [this](const char* combo, AxisType type) {
        auto* list = Child<QComboBox>(combo);
        const int index = list->findData(static_cast<int>(type));
        QVERIFY(index >= 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    // The cases run in order on the same rows, each choice starting from the label the previous
    // one left.
    const struct {
        const char* combo;
        const char* label_edit;
        AxisType type;
        const char* label;
    } cases[] = {
        {"xTypeCombo", "xLabelEdit", AxisType::LogA, "log a(Fe)"},
        {"xTypeCombo", "xLabelEdit", AxisType::EnergyEV, "mu(Fe)"},  // the same quantity
        {"xTypeCombo", "xLabelEdit", AxisType::MinusLogA, "-log a(Fe)"},
        {"zTypeCombo", "zLabelEdit", AxisType::EnergyKJ, "RTln a(O2)"},
        {"zTypeCombo", "zLabelEdit", AxisType::LogA, "log a(O2)"},
    };
    for (const auto& c : cases) {
        choose(c.combo, c.type);
        QCOMPARE(LineEdit(c.label_edit)->text(), QString::fromLatin1(c.label));
    }
    // Yes answers the question about changed types, so Apply writes the proposed labels.
    ScriptedPrompts prompts{QMessageBox::Yes};
    Click("applyAxisSettingsButton");
    // Label, not DisplayLabel: the proposed text is stored as the axis' own label.
    QCOMPARE(Model().DisplayAxis(kSlotX).Label(), std::string("-log a(Fe)"));
    QCOMPARE(Model().DisplayAxis(kSlotZ).Label(), std::string("log a(O2)"));
}

void DisplayTabTest::ApplyWritesTheModelAndCancelShowsItAgain() {
    Open(SetUp::FeCrO3D);
    // Turning automatic zoom off makes Apply read the zoom edits.
    Click("autoZoomCheck");
    LineEdit("xLowerLimitEdit")->setText(QStringLiteral("-250"));
    LineEdit("xUpperLimitEdit")->setText(QStringLiteral("-10"));
    LineEdit("xLabelEdit")->setText(QStringLiteral("Fe potential"));
    LineEdit("yZoomEdit")->setText(QStringLiteral("2.5"));
    // Apply reads this text as zoom 1 instead of refusing it.
    LineEdit("zZoomEdit")->setText(QStringLiteral("not a number"));
    auto* x_type = Child<QComboBox>("xTypeCombo");
    x_type->setCurrentIndex(x_type->findData(static_cast<int>(AxisType::EnergyEV)));
    // Nothing reaches the model before Apply.
    QCOMPARE(Model().DisplayAxis(kSlotX).LowerLimit(), -300.0);

    ScriptedPrompts prompts{QMessageBox::Yes};
    Click("applyAxisSettingsButton");
    // Exactly one prompt, the yes-or-no question about changed types.
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::YesNo});
    const Axis& x = Model().DisplayAxis(kSlotX);
    QCOMPARE(x.Type(), AxisType::EnergyEV);
    QCOMPARE(x.LowerLimit(), -250.0);
    QCOMPARE(x.UpperLimit(), -10.0);
    QCOMPARE(x.DisplayLabel(), std::string("Fe potential"));
    QCOMPARE(Model().Zoom(kSlotY), 2.5);
    QCOMPARE(Model().Zoom(kSlotZ), 1.0);  // not a number reads as 1
    QCOMPARE(changed_->Redraws(), 1);
    // One display-axes change for the whole Apply, though several fields changed.
    QCOMPARE(changed_->Count(Change::DisplayAxes), 1);

    // Cancel drops what was typed since and shows the model again.
    LineEdit("xLowerLimitEdit")->setText(QStringLiteral("-99"));
    LineEdit("xLabelEdit")->setText(QStringLiteral("typed"));
    x_type->setCurrentIndex(x_type->findData(static_cast<int>(AxisType::LogA)));
    // Cancel shows the model again, so the edits return to the values applied above.
    Click("cancelAxisSettingsButton");
    QCOMPARE(LineEdit("xLowerLimitEdit")->text(), QStringLiteral("-250"));
    QCOMPARE(LineEdit("xLabelEdit")->text(), QStringLiteral("Fe potential"));
    QCOMPARE(x_type->currentData().toInt(), static_cast<int>(AxisType::EnergyEV));
    // Cancel writes nothing to the model, hence still one redraw.
    QCOMPARE(x.LowerLimit(), -250.0);
    QCOMPARE(changed_->Redraws(), 1);
}

void DisplayTabTest::ProjectionAxisTakesAnyOfferedType_data() {
    QTest::addColumn<AxisType>("type");
    QTest::newRow("kJ") << AxisType::EnergyKJ;
    QTest::newRow("eV") << AxisType::EnergyEV;
    QTest::newRow("V") << AxisType::PotentialV;
    // A unit factor of the other sign swaps the converted limits.
    QTest::newRow("-log a") << AxisType::MinusLogA;
}

void DisplayTabTest::ProjectionAxisTakesAnyOfferedType() {
    QFETCH(AxisType, type);
    Open(SetUp::FeCrOProjected);
    QVERIFY(Model().IsDisplaySlotUsed(kSlotW));
    QVERIFY(Child<QWidget>("projectionTypeCombo")->isEnabled());
    auto* list = Child<QComboBox>("projectionTypeCombo");
    // The set-up starts W as log a, so each row's type is a change and raises the question.
    QCOMPARE(list->currentData().toInt(), static_cast<int>(AxisType::LogA));
    list->setCurrentIndex(list->findData(static_cast<int>(type)));
    LineEdit("projectionLabelEdit")->setText(QStringLiteral("projected"));
    ScriptedPrompts prompts{QMessageBox::Yes};
    Click("applyAxisSettingsButton");
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::YesNo});
    // The chosen type and label reach W with no limits typed.
    QCOMPARE(Model().DisplayAxis(kSlotW).Type(), type);
    QCOMPARE(Model().DisplayAxis(kSlotW).DisplayLabel(), std::string("projected"));
}

void DisplayTabTest::AutoZoomDisablesTheZoomEditsAndFillsThemOnApply() {
    Open(SetUp::FeO2D);
    auto* auto_zoom = Child<QCheckBox>("autoZoomCheck");
    // The first entry starts with automatic zoom, as the tab reports.
    QVERIFY(tab_->UsesAutoZoom());
    Click("autoZoomCheck");
    QVERIFY(!tab_->UsesAutoZoom());
    QVERIFY(LineEdit("xZoomEdit")->isEnabled());
    QVERIFY(LineEdit("yZoomEdit")->isEnabled());
    QVERIFY(!LineEdit("zZoomEdit")->isEnabled());  // no Z axis

    // Y now spans 40 against X's 200; the 7 typed next is dropped once automatic zoom is back on,
    // and Apply gives Y 200 / 40 = 5 and X 1.
    LineEdit("yLowerLimitEdit")->setText(QStringLiteral("-40"));  // range 40 against X's 200
    LineEdit("yZoomEdit")->setText(QStringLiteral("7"));
    // Checking the box again disables the zoom edits before Apply.
    Click("autoZoomCheck");
    QVERIFY(auto_zoom->isChecked());
    QVERIFY(!LineEdit("xZoomEdit")->isEnabled());
    Click("applyAxisSettingsButton");
    QCOMPARE(Model().Zoom(kSlotY), 5.0);
    QCOMPARE(LineEdit("yZoomEdit")->text(), QStringLiteral("5"));
    QCOMPARE(LineEdit("xZoomEdit")->text(), QStringLiteral("1"));

    // The choice holds on the next entry until the axes are chosen anew.
    Click("autoZoomCheck");
    // The manual zoom chosen just before survives a plain Enter; StartWithAutoZoom makes the next
    // Enter start automatic again.
    tab_->Enter();
    QVERIFY(!auto_zoom->isChecked());
    tab_->StartWithAutoZoom();
    tab_->Enter();
    QVERIFY(auto_zoom->isChecked());
}

void DisplayTabTest::InverseBoxTogglesTheEditsOnly() {
    Open(SetUp::InverseTemperatureAxis);
    const AxisState before = StateOf(Model());
    auto* box = Child<QCheckBox>("zShowInverseCheck");
    // The edits hold 1/T values; checking the box shows their reciprocals in the same edits, 0.25
    // becoming 4 and 0.5 becoming 2.
    LineEdit("zLowerLimitEdit")->setText(QStringLiteral("0.25"));
    LineEdit("zUpperLimitEdit")->setText(QStringLiteral("0.5"));
    LineEdit("zLabelEdit")->setText(QStringLiteral("1/T"));
    Click("zShowInverseCheck");
    QVERIFY(box->isChecked());
    QCOMPARE(LineEdit("zLowerLimitEdit")->text(), QStringLiteral("4"));
    QCOMPARE(LineEdit("zUpperLimitEdit")->text(), QStringLiteral("2"));
    // The leading "1/" is dropped from the label while T is shown.
    QCOMPARE(LineEdit("zLabelEdit")->text(), QStringLiteral("T"));
    // Unchecking turns the texts back, 4 to 0.25 and "T" to "1/T".
    Click("zShowInverseCheck");
    QCOMPARE(LineEdit("zLowerLimitEdit")->text(), QStringLiteral("0.25"));
    QCOMPARE(LineEdit("zLabelEdit")->text(), QStringLiteral("1/T"));
    // Only a leading "1/" comes and goes.
    LineEdit("zLabelEdit")->setText(QStringLiteral("a 1/T"));
    Click("zShowInverseCheck");
    QCOMPARE(LineEdit("zLabelEdit")->text(), QStringLiteral("1/a 1/T"));
    Click("zShowInverseCheck");
    QCOMPARE(LineEdit("zLabelEdit")->text(), QStringLiteral("a 1/T"));

    struct Refusal {
        const char* lower;
        const char* upper;
        QString message;
    };
    // Zero and negative limits have no reciprocal to show; a text that is no number is quoted in
    // the message.
    const Refusal refusals[] = {
        {"0", "1", QStringLiteral("Lower limits and upper limits must be positive.")},
        {"1", "-2", QStringLiteral("Lower limits and upper limits must be positive.")},
        {"x", "1", QStringLiteral("\"x\" is an invalid float")},
    };
    // A fresh ScriptedPrompts on each pass records only this click's message.
    for (const Refusal& refusal : refusals) {
        LineEdit("zLowerLimitEdit")->setText(QString::fromLatin1(refusal.lower));
        LineEdit("zUpperLimitEdit")->setText(QString::fromLatin1(refusal.upper));
        ScriptedPrompts prompts;
        Click("zShowInverseCheck");
        QCOMPARE(prompts.Messages(), QStringList{refusal.message});
        // A refused click leaves the box unchecked and the edits and label untouched.
        QVERIFY(!box->isChecked());
        QCOMPARE(LineEdit("zLowerLimitEdit")->text(), QString::fromLatin1(refusal.lower));
        QCOMPARE(LineEdit("zLabelEdit")->text(), QStringLiteral("a 1/T"));
    }
    // Toggling never writes the model, refused or not.
    QVERIFY(StateOf(Model()) == before);
    QCOMPARE(changed_->Redraws(), 0);
}

void DisplayTabTest::InverseLimitsAreAppliedAsReciprocals() {
    Open(SetUp::InverseTemperatureAxis);
    LineEdit("zLowerLimitEdit")->setText(QStringLiteral("0.25"));
    LineEdit("zUpperLimitEdit")->setText(QStringLiteral("0.5"));
    LineEdit("zLabelEdit")->setText(QStringLiteral("1/T"));
    // Kept to show that Apply stores the typed "T" only as the inverse label.
    const std::string plain_label = Model().DisplayAxis(kSlotZ).Label();
    Click("zShowInverseCheck");  // the edits show 4 and 2, the label "T"
    Click("applyAxisSettingsButton");
    const Axis& z = Model().DisplayAxis(kSlotZ);
    // The edits showed 4 and 2, and Apply stores their reciprocals, 0.25 and 0.5.
    QCOMPARE(z.LowerLimit(), 0.25);
    QCOMPARE(z.UpperLimit(), 0.5);
    QVERIFY(z.ShowsInverse());
    QCOMPARE(z.InverseLabel(), std::string("T"));
    QCOMPARE(z.Label(), plain_label);

    // Entering again shows the reciprocals with the box checked.
    tab_->Enter();
    QVERIFY(Child<QCheckBox>("zShowInverseCheck")->isChecked());
    QCOMPARE(LineEdit("zLowerLimitEdit")->text(), QStringLiteral("4"));
    QCOMPARE(LineEdit("zLabelEdit")->text(), QStringLiteral("T"));
}

void DisplayTabTest::InverseDisplayIsClearedWhereItCannotHold() {
    Open(SetUp::InverseTemperatureAxis);
    SystemModel& model = Model();
    // A 1/T axis with a non-positive limit, and an axis that is no 1/T axis.
    QVERIFY(!model.SetAxisTypeAndLimits(kSlotZ, AxisType::InverseTemperature, -0.001, 0.004));
    // Inverse display is set on the model directly, past the tab's checks; X is no 1/T axis at
    // all.
    model.AxisAt(model.DisplayAxisIndex(kSlotZ)).SetShowInverse(true);
    model.AxisAt(model.DisplayAxisIndex(kSlotX)).SetShowInverse(true);
    // Entering clears both flags in the model as well as leaving the boxes unchecked.
    tab_->Enter();
    QVERIFY(!Child<QCheckBox>("zShowInverseCheck")->isChecked());
    QVERIFY(!Child<QCheckBox>("xShowInverseCheck")->isChecked());
    QVERIFY(!model.DisplayAxis(kSlotZ).ShowsInverse());
    QVERIFY(!model.DisplayAxis(kSlotX).ShowsInverse());
    QCOMPARE(LineEdit("zLowerLimitEdit")->text(), QStringLiteral("-0.001"));
}

// ------------------------------------------------------------------ display settings

void DisplayTabTest::DisplaySettingsReachTheStyleAtOnce_data() {
    QTest::addColumn<TabAction>("change");
    QTest::addColumn<std::function<bool(const DrawingStyle&, const DrawingStyle&)>>("expected");
    using Check = std::function<bool(const DrawingStyle&, const DrawingStyle&)>;
    auto click = [](const char* name) {
        return TabAction([name](QWidget& tab) {
            tab.findChild<QCheckBox*>(QString::fromLatin1(name))->click();
        });
    };
    auto step = [](const char* name) {
        return TabAction([name](QWidget& tab) {
            tab.findChild<QSpinBox*>(QString::fromLatin1(name))->stepUp();
        });
    };
    // Copies the style, applies the one expected change and compares, so any other field that
    // moved fails the row.
    auto only = [](std::function<void(DrawingStyle&)> change) {
        return Check([change](const DrawingStyle& before, const DrawingStyle& after) {
            DrawingStyle expected = before;
            change(expected);
            return expected == after;
        });
    };
    QTest::newRow("caption") << click("showCaptionCheck")
                             << only([](DrawingStyle& s) { s.ShowCaption = !s.ShowCaption; });
    QTest::newRow("grid") << click("showGridCheck")
                          << only([](DrawingStyle& s) { s.ShowGrid = !s.ShowGrid; });
    QTest::newRow("ticks") << click("showTicksCheck")
                           << only([](DrawingStyle& s) { s.ShowTicks = !s.ShowTicks; });
    // The entry at index 1 is the one shown as Inward; activated is sent as a user's pick would
    // send it.
    QTest::newRow("inward ticks") << TabAction([](QWidget& tab) {
        auto* combo = tab.findChild<QComboBox*>(QStringLiteral("tickDirectionCombo"));
        combo->setCurrentIndex(1);
        emit combo->activated(1);
    }) << only([](DrawingStyle& s) { s.TickDirection = -1; });
    // stepUp raises the spin by one step, matching the single increment expected.
    QTest::newRow("tick length") << step("tickLengthSpin")
                                 << only([](DrawingStyle& s) { ++s.TickLength; });
    QTest::newRow("label interval")
        << step("tickLabelIntervalSpin") << only([](DrawingStyle& s) { ++s.LabelInterval; });
    QTest::newRow("number of ticks")
        << step("tickCountSpin") << only([](DrawingStyle& s) { ++s.TickDivisions; });
}

void DisplayTabTest::DisplaySettingsReachTheStyleAtOnce() {
    using Check = std::function<bool(const DrawingStyle&, const DrawingStyle&)>;
    QFETCH(TabAction, change);
    QFETCH(Check, expected);
    Open(SetUp::FeCrO3D);
    const DrawingStyle before = Model().Style();
    change(*tab_);
    QVERIFY(expected(before, Model().Style()));
    // Each setting reaches the model at once with one redraw, with no Apply needed.
    QCOMPARE(changed_->Redraws(), 1);
}

void DisplayTabTest::EnteringDoesNotWriteTheStyleBack() {
    Open(SetUp::FeO2D);
    DrawingStyle style = Model().Style();
    style.TickDirection = -1;
    style.TickLength = 0;
    style.LabelInterval = 20;
    style.TickDivisions = 3;
    style.ShowGrid = false;
    // Set on the model directly, so the next entry must fill the controls from it.
    Model().SetStyle(style);
    tab_->Enter();
    // Filling the controls from the style must not write it back or redraw.
    QCOMPARE(changed_->Redraws(), 0);
    QVERIFY(Model().Style() == style);
    QCOMPARE(Child<QComboBox>("tickDirectionCombo")->currentText(), QStringLiteral("Inward"));
    QCOMPARE(Child<QSpinBox>("tickLengthSpin")->value(), 0);
    QCOMPARE(Child<QSpinBox>("tickLabelIntervalSpin")->value(), 20);
    QCOMPARE(Child<QSpinBox>("tickCountSpin")->value(), 3);
    QVERIFY(!Child<QCheckBox>("showGridCheck")->isChecked());
    // The numbers change by the arrows only.
    for (QSpinBox* spin : tab_->findChildren<QSpinBox*>())
        QVERIFY(spin->findChild<QLineEdit*>()->isReadOnly());
}

void DisplayTabTest::CaptionAppliesOnlyOnApply() {
    Open(SetUp::FeO2D);
    // The caption edit shows the model's diagram name on entry.
    auto* caption = Child<QPlainTextEdit>("captionEdit");
    QCOMPARE(caption->toPlainText(), QStringLiteral("Fe-O system"));
    caption->setPlainText(QStringLiteral("First line\nsecond line"));
    // Typing alone leaves the model's name as it was.
    QCOMPARE(Model().DiagramName(), std::string("Fe-O system"));
    // Cancel restores the model's name in the edit and redraws nothing.
    Click("cancelCaptionButton");
    QCOMPARE(caption->toPlainText(), QStringLiteral("Fe-O system"));
    QCOMPARE(changed_->Redraws(), 0);
    caption->setPlainText(QStringLiteral("First line\nsecond line"));
    // Apply writes the multi-line text, its line break included.
    Click("applyCaptionButton");
    QCOMPARE(Model().DiagramName(), std::string("First line\nsecond line"));
    QCOMPARE(changed_->Redraws(), 1);
}

// ------------------------------------------------------------------ rotation

void DisplayTabTest::RotationButtons_data() {
    QTest::addColumn<SetUp>("set_up");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("azimuth_step");
    QTest::addColumn<int>("elevation_step");

    // Left adds 5 to the azimuth and Alt makes the step 1; right subtracts the same.
    QTest::newRow("left") << SetUp::FeCrO3D << QByteArray("rotateLeftButton") << false << 5 << 0;
    QTest::newRow("left with Alt")
        << SetUp::FeCrO3D << QByteArray("rotateLeftButton") << true << 1 << 0;
    QTest::newRow("right") << SetUp::FeCrO3D << QByteArray("rotateRightButton") << false << -5 << 0;
    QTest::newRow("right with Alt")
        << SetUp::FeCrO3D << QByteArray("rotateRightButton") << true << -1 << 0;
    // Up lowers the elevation and down raises it, by 5 or by 1 with Alt.
    QTest::newRow("up") << SetUp::FeCrO3D << QByteArray("rotateUpButton") << false << 0 << -5;
    QTest::newRow("up with Alt") << SetUp::FeCrO3D << QByteArray("rotateUpButton") << true << 0
                                 << -1;
    QTest::newRow("down") << SetUp::FeCrO3D << QByteArray("rotateDownButton") << false << 0 << 5;
    QTest::newRow("down with Alt")
        << SetUp::FeCrO3D << QByteArray("rotateDownButton") << true << 0 << 1;
    // Left and right also work without a Z axis; only up and down need one.
    QTest::newRow("left in 2D") << SetUp::FeO2D << QByteArray("rotateLeftButton") << false << 5
                                << 0;
}

void DisplayTabTest::RotationButtons() {
    QFETCH(SetUp, set_up);
    QFETCH(QByteArray, button);
    QFETCH(bool, alt);
    QFETCH(int, azimuth_step);
    QFETCH(int, elevation_step);
    Open(set_up);
    // A known start, so each step shows as a difference.
    Model().SetAzimuth(40);
    Model().SetElevation(30);
    Click(button.constData(), alt ? Qt::AltModifier : Qt::NoModifier);
    QCOMPARE(Model().View().Azimuth, 40 + azimuth_step);
    QCOMPARE(Model().View().Elevation, 30 + elevation_step);
    QCOMPARE(changed_->Redraws(), 1);
}

void DisplayTabTest::ViewPlaneButtons() {
    Open(SetUp::FeCrO3D);
    struct Case {
        const char* button;
        int azimuth, elevation;
    };
    // Each button sets fixed angles whatever the view was before.
    const Case cases[] = {{"xyPlaneButton", 270, 90},
                          {"xzPlaneButton", 270, 0},
                          {"yzPlaneButton", 0, 0},
                          {"defaultAnglesButton", 45, 30}};
    for (const Case& c : cases) {
        // The angles are reset before each button, so a button that did nothing would fail.
        Model().SetAzimuth(123);
        Model().SetElevation(12);
        Click(c.button);
        QCOMPARE(Model().View().Azimuth, c.azimuth);
        QCOMPARE(Model().View().Elevation, c.elevation);
    }
    // One redraw per button.
    QCOMPARE(changed_->Redraws(), 4);

    // Without a Z axis Up and Down are disabled, and their commands (from the
    // diagram window's keys) change nothing and redraw nothing.
    cleanup();
    // After the cleanup called by hand, a second document opens in the same test; the framework's
    // own cleanup later resets the pointers again.
    Open(SetUp::FeO2D);
    const auto view = std::pair(Model().View().Azimuth, Model().View().Elevation);
    // Called directly, since the disabled buttons would not take a click.
    tab_->RotateUp(false);
    tab_->RotateDown(true);
    QCOMPARE(std::pair(Model().View().Azimuth, Model().View().Elevation), view);
    QCOMPARE(changed_->Redraws(), 0);
}

// Defines main; the slot defined below is declared in the class and runs like the others.
QTEST_MAIN(DisplayTabTest)
void DisplayTabTest::TypeListsFollowTheLanguageAndKeepTheirChoice() {
    Open(SetUp::FeCrO3D);
    auto* x_types = Child<QComboBox>("xTypeCombo");
    // Chosen but not applied, so the model keeps its own type.
    x_types->setCurrentIndex(x_types->findData(static_cast<int>(AxisType::EnergyEV)));
    // The expected texts show MarkingTranslator wrapping each translated text in brackets.
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Installing a translator posts a language-change event; sending the posted events now lets
    // the tab retranslate before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(x_types->currentText(), QStringLiteral("[Energy [eV]]"));
    // The list keeps the choice by its type code while the texts change.
    QCOMPARE(x_types->currentData().toInt(), static_cast<int>(AxisType::EnergyEV));
    QCoreApplication::removeTranslator(&translator);
    // Removing the translator needs the same delivery to restore the plain texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(x_types->currentText(), QStringLiteral("Energy [eV]"));
    QCOMPARE(changed_->Redraws(), 0);  // nothing reached the model
    // The model still has its kJ type, since the choice was never applied.
    QCOMPARE(Model().DisplayAxis(kSlotX).Type(), AxisType::EnergyKJ);
}

#include "display_tab_test.moc"
