// Every check box and radio button of the controller's tabs, and a radio
// group as the axis page has one, toggled through the accessibility interface as a screen reader
// toggles it, does what a click on it does: the same checked state, the same
// change of the document and of the page's other controls.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/system_model.h"
#include "tests/ui/example_models.h"
#include "ui/document.h"
#include "ui/pages/display_tab.h"
#include "ui/pages/phase_settings_tab.h"
#include "ui/radio_group.h"

using namespace molvex;

namespace {

enum class Page { Display, PhaseSettings };
enum class Way { Click, AccessibleToggle };

// A page on a document of an example, entered as the window enters it.
struct OpenPage {
    std::unique_ptr<Document> document;
    std::unique_ptr<QWidget> page;
    std::unique_ptr<QSignalSpy> changed;

    OpenPage(Page kind, const char* example, const DiagramChoices& choices) {
        document = std::make_unique<Document>(nullptr);
        document->SetModel(ExampleModel(example, choices));
        switch (kind) {
            case Page::Display: {
                auto display = std::make_unique<DisplayTab>(*document);
                display->Enter();
                page = std::move(display);
                break;
            }
            case Page::PhaseSettings: {
                auto phases = std::make_unique<PhaseSettingsTab>(*document);
                phases->Enter();
                // The editors act on the selected phases.
                phases->findChild<QTableWidget*>(QStringLiteral("phaseTable"))->selectRow(0);
                page = std::move(phases);
                break;
            }
        }
        page->show();
        changed = std::make_unique<QSignalSpy>(document.get(), &Document::Changed);
    }
};

// What a toggle can have done: the buttons' states, which controls are
// enabled, what the edits show, how often the document changed and the
// model's own account of itself.
QStringList Outcome(const OpenPage& open) {
    QStringList outcome;
    for (const QWidget* widget : open.page->findChildren<QWidget*>()) {
        QString line = widget->objectName() + (widget->isEnabled() ? " on" : " off");
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            line += button->isChecked() ? " checked" : "";
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) line += " " + edit->text();
        outcome << line;
    }
    outcome << QStringLiteral("changed %1").arg(open.changed->count());
    const SystemModel& model = *open.document->Model();
    outcome << QStringLiteral("temperature axis %1").arg(static_cast<int>(model.TemperatureMode()));
    for (int slot = kSlotX; slot <= kSlotW; ++slot) {
        outcome << QStringLiteral("slot %1: axis %2").arg(slot).arg(model.DisplayAxisIndex(slot));
    }
    const DrawingStyle& style = model.Style();
    outcome << QStringLiteral("caption %1 grid %2 ticks %3")
                   .arg(style.ShowCaption)
                   .arg(style.ShowGrid)
                   .arg(style.ShowTicks);
    for (const auto& phase : model.DiagramPhases()) {
        outcome << QStringLiteral("%1: style %2 label %3 always %4 excluded %5")
                       .arg(QString::fromStdString(phase->Name()))
                       .arg(static_cast<int>(phase->Style()))
                       .arg(phase->ShowLabel())
                       .arg(phase->AlwaysShow())
                       .arg(phase->ExcludedFromCalc());
    }
    return outcome;
}

bool ToggleAccessibly(QAbstractButton& button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    if (accessible == nullptr || accessible->actionInterface() == nullptr) return false;
    const QString toggle = QAccessibleActionInterface::toggleAction();
    if (!accessible->actionInterface()->actionNames().contains(toggle)) return false;
    accessible->actionInterface()->doAction(toggle);
    return true;
}

}  // namespace

Q_DECLARE_METATYPE(Page)

class AccessibleActionsTest : public QObject {
    Q_OBJECT

private slots:
    void ToggleDoesWhatAClickDoes_data();
    void ToggleDoesWhatAClickDoes();
    void ARadioGroupReportsTheUsersChoiceOnly();
};

// The axis page's temperature-axis choice is such a group; choosing there
// asks questions, which the page's own tests answer.
void AccessibleActionsTest::ARadioGroupReportsTheUsersChoiceOnly() {
    RadioGroup group;
    group.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    group.SetCurrentIndex(0);
    group.show();
    QSignalSpy chosen(&group, &RadioGroup::ItemChosen);
    const QList<QRadioButton*> buttons = group.findChildren<QRadioButton*>();
    QCOMPARE(buttons.size(), 3);

    QVERIFY(ToggleAccessibly(*buttons[2]));
    QCOMPARE(group.CurrentIndex(), 2);
    buttons[1]->click();
    QCOMPARE(group.CurrentIndex(), 1);
    group.SetCurrentIndex(0);
    group.SetCurrentIndex(-1);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen[0][0].toInt(), 2);
    QCOMPARE(chosen[1][0].toInt(), 1);
}

void AccessibleActionsTest::ToggleDoesWhatAClickDoes_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("example");
    QTest::addColumn<int>("temperature_axis");  // TemperatureAxisMode

    const int none = static_cast<int>(TemperatureAxisMode::None);
    const int inverse = static_cast<int>(TemperatureAxisMode::InverseTemperature);
    QTest::newRow("display tab") << Page::Display << "fe-cr-o.csv" << none;
    QTest::newRow("display tab, 1/T axis") << Page::Display << "fe-o-t.csv" << inverse;
    QTest::newRow("phase settings tab") << Page::PhaseSettings << "fe-cr-o.csv" << none;
}

void AccessibleActionsTest::ToggleDoesWhatAClickDoes() {
    QFETCH(Page, page);
    QFETCH(QString, example);
    QFETCH(int, temperature_axis);
    DiagramChoices choices;
    choices.TemperatureAxis = static_cast<TemperatureAxisMode>(temperature_axis);
    const QByteArray file = example.toLatin1();

    // The buttons to try: every one a user can reach on the entered page.
    QStringList names;
    QList<bool> radio;
    {
        const OpenPage open(page, file.constData(), choices);
        for (QAbstractButton* button : open.page->findChildren<QAbstractButton*>()) {
            if (!button->isCheckable() || !button->isVisible() || !button->isEnabled()) continue;
            names << (button->objectName().isEmpty() ? button->text() : button->objectName());
            radio << (qobject_cast<QRadioButton*>(button) != nullptr);
        }
    }
    QVERIFY(!names.isEmpty());

    // Each button on a fresh page: once clicked, once toggled.
    auto outcome_of = [&](int index, Way way) {
        const OpenPage open(page, file.constData(), choices);
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : open.page->findChildren<QAbstractButton*>()) {
            if (button->isCheckable() && button->isVisible() && button->isEnabled())
                buttons << button;
        }
        if (index >= buttons.size()) return QStringList{QStringLiteral("no such button")};
        QAbstractButton& button = *buttons[index];
        if (way == Way::Click) {
            // A click where the box or its text is (the middle of a wide
            // check box is neither).
            button.click();
        } else if (!ToggleAccessibly(button)) {
            return QStringList{QStringLiteral("no toggle action")};
        }
        return Outcome(open);
    };
    for (int i = 0; i < names.size(); ++i) {
        const QStringList clicked = outcome_of(i, Way::Click);
        const QStringList toggled = outcome_of(i, Way::AccessibleToggle);
        if (clicked != toggled) {
            for (int k = 0; k < std::min(clicked.size(), toggled.size()); ++k) {
                if (clicked[k] != toggled[k]) {
                    qWarning("%s: clicked \"%s\", toggled \"%s\"", qPrintable(names[i]),
                             qPrintable(clicked[k]), qPrintable(toggled[k]));
                    break;
                }
            }
        }
        QVERIFY2(clicked == toggled, qPrintable(names[i] + (radio[i] ? " (radio)" : "")));
    }
}

QTEST_MAIN(AccessibleActionsTest)
#include "accessible_actions_test.moc"
