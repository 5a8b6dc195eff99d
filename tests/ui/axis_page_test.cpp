// The axis page driven headless on the example tables: the cascade from the
// temperature axis down to the phases, the message rows that stand in for a
// list, the warnings, the preview and its rotation, and the conversion dialog.
#include "ui/pages/axis_page.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/system_model.h"
#include "tests/ui/example_models.h"
#include "tests/ui/scripted_prompts.h"
#include "ui/dialogs/axis_type_conversion_dialog.h"
#include "ui/document.h"
#include "ui/radio_group.h"
#include "ui/widgets/diagram_view.h"

using namespace molvex;

namespace {

// Reads an example table from the examples directory and returns only its System part. The seed is
// fixed at 1, and the result is null when the file cannot be opened. The page does not see the
// returned model until it is set on the document and Enter is called, as Open does.
std::unique_ptr<SystemModel> ReadExample(const QString& name) {
    QFile file(QStringLiteral(MOLVEX_EXAMPLES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = file.readAll();
    // Splits the raw bytes into rows first; ReadDataTable works on those rows, not on the text.
    return ReadDataTable(SplitDataFile(std::string_view(bytes.constData(), bytes.size())).Rows,
                         RandomSeed::Of(1))
        .System;
}

// The rows of a check list as "text+" (checked) or "text-".
QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        // Anything not fully Qt::Checked, including a partially checked item, is written with "-".
        rows << item->text() + (item->checkState() == Qt::Checked ? "+" : "-");
    }
    return rows;
}

// The texts in list order, so a leading "None" item appears first where a list has one.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// True only when every pixel is pure white; an image with no pixels also counts as blank.
bool IsBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        }
    }
    return true;
}

// Brackets every text of the page's and the core's contexts, so that a
// test sees which texts follow a change of language.
class BracketTranslator : public QTranslator {
public:
    // An empty result means no translation in Qt, so texts of any other context keep their source
    // wording and stay unbracketed.
    QString translate(const char* context, const char* source, const char*, int) const override {
        const QByteArray from(context);
        // The form's texts, the page's own and the core's messages.
        if (from != "AxisPage" && from != "molvex::AxisPage" && from != "Molvex") return {};
        return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
    }
    // Reports the translator as holding texts although it loads no file, so Qt does not treat it
    // as empty when it is installed.
    bool isEmpty() const override { return false; }
};

// The controls a screen reader finds under `widget` without a name or a
// label that names them.
QStringList UnnamedControls(QWidget* widget) {
    // Only these roles are checked; labels, static text and other roles are never reported.
    const QList<QAccessible::Role> controls = {QAccessible::PushButton, QAccessible::RadioButton,
                                               QAccessible::ComboBox, QAccessible::Table,
                                               QAccessible::List};
    QStringList unnamed;
    // Held in a std::function so that the lambda can call itself for each child.
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        const QAccessible::Role role = node->role();
        // A control passes if it has either an accessible name of its own or a label relation
        // pointing at it.
        if (controls.contains(role) && node->text(QAccessible::Name).isEmpty() &&
            node->relations(QAccessible::Label).isEmpty()) {
            // Records the object's name so a failing test can show which control is unnamed; "?"
            // marks a node with no QObject behind it.
            unnamed << (node->object() ? node->object()->objectName() : QString("?"));
        }
        // A combo box's list and a table's cells are named by what they hold.
        if (role == QAccessible::ComboBox || role == QAccessible::Table) return;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i)) visit(child);
        }
    };
    // Starts the walk at the widget itself, so the widget can be reported too.
    visit(QAccessible::queryAccessibleInterface(widget));
    return unnamed;
}

}  // namespace

// Each test slot gets a fresh window, document and page from init. Each test opens an example,
// drives the page by object name, and checks both the widgets and the document's model.
class AxisPageTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test slot and builds the window, document and page afresh.
    void init();
    // Runs after every test slot, so a test may leave the model in any state.
    void cleanup();

    void Entering_data();
    void Entering();
    void ChoosingAxes_data();
    void ChoosingAxes();
    void TemperatureAxisCascade();
    void AxisChosenTwiceWarns();
    void TemperatureAxisUnusedWarns();
    void CheckAllRestoresParametersAndPhases();
    void EnteringAgainRestoresChoices();
    void PreviewTurnsByDragAndWheel();
    void PreviewDrawsInAFrameOfItsOwn();
    void ConversionDialogForInverseTemperature_data();
    void ConversionDialogForInverseTemperature();
    void EveryControlHasAnAccessibleName();
    void TextsFollowTheLanguage();

private:
    // Reads the example, sets it on the document, and enters the page; a failed read ends only
    // this helper, not the calling test.
    void Open(const QString& example);
    // Dereferences the document's model, so it is valid only after Open or another non-null
    // SetModel.
    SystemModel& Model() { return *document_->Model(); }
    template <typename T>
    T* Find(const char* name) {
        // Looks up a descendant of the page by object name; findChild gives null when nothing
        // matches, so a renamed widget fails at its first use.
        return page_->findChild<T*>(QString::fromLatin1(name));
    }
    // Picks an item of an axis list as the user does.
    void Choose(const char* combo_name, int index);
    // Clicks the temperature radio button whose text equals the group's item at `index`; if no
    // text matches, nothing is clicked.
    void ClickTemperatureChoice(int index);

    // The page is parented to this window, so resetting it also deletes the page.
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<Document> document_;
    // Raw pointer because the window owns the page; it dangles after cleanup until init sets it
    // again.
    AxisPage* page_ = nullptr;
};

// The page holds the document by reference, so the document must exist before the page is built.
void AxisPageTest::init() {
    window_ = std::make_unique<QWidget>();
    document_ = std::make_unique<Document>(window_.get());
    page_ = new AxisPage(*document_, window_.get());
    // The page gets the same size as the window, which fixes the preview's size that the drawing
    // tests measure.
    window_->resize(1000, 700);
    page_->resize(1000, 700);
    window_->show();
    // Waits until the window is on screen, so widget sizes and painting are settled before any
    // test reads them.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// The model is dropped first, then the window and the page in it, and the document last, because
// the page refers to the document until it is destroyed.
void AxisPageTest::cleanup() {
    document_->SetModel(nullptr);
    window_.reset();
    document_.reset();
}

// QVERIFY returns only from this helper, so a missing example leaves the calling test running on
// an empty document.
void AxisPageTest::Open(const QString& example) {
    auto model = ReadExample(example);
    QVERIFY(model != nullptr);
    document_->SetModel(std::move(model));
    // Enter is what makes the page take up the model; SetModel alone leaves the page on its old
    // state.
    page_->Enter();
}

// setCurrentIndex does not emit activated, which Qt sends only for user picks, so it is emitted by
// hand to reach the page's handler.
void AxisPageTest::Choose(const char* combo_name, int index) {
    auto* combo = Find<QComboBox>(combo_name);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void AxisPageTest::ClickTemperatureChoice(int index) {
    auto buttons = Find<RadioGroup>("temperatureAxisGroup")->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->text() == Find<RadioGroup>("temperatureAxisGroup")->Items()[index])
            button->click();
    }
}

// Each row lists one example, whether the temperature choice is enabled, the axes the page picks
// by default, whether Z and W are usable, and the phase rows that follow.
void AxisPageTest::Entering_data() {
    QTest::addColumn<QString>("example");
    QTest::addColumn<bool>("temperature_choice");
    QTest::addColumn<QStringList>("axes");  // chosen X, Y, Z, W
    QTest::addColumn<bool>("three_axes");   // Z and W enabled
    QTest::addColumn<QStringList>("phases");
    QTest::newRow("Fe-O") << "fe-o.csv" << false
                          << QStringList{"mu(Fe)", "log a(O2)", "None", "None"} << false
                          << QStringList{"Fe+", "FeO+", "Fe3O4+", "Fe2O3+"};
    // Only the table with temperature data enables the temperature choice; the axes and phases
    // match plain Fe-O.
    QTest::newRow("Fe-O with temperature data")
        << "fe-o-t.csv" << true << QStringList{"mu(Fe)", "log a(O2)", "None", "None"} << false
        << QStringList{"Fe+", "FeO+", "Fe3O4+", "Fe2O3+"};
    // Three components make Z and the projection list usable, and Z defaults to the third axis.
    QTest::newRow("Fe-Cr-O") << "fe-cr-o.csv" << false
                             << QStringList{"mu(Fe)", "mu(Cr)", "log a(O2)", "None"} << true
                             << QStringList{"Fe+",    "Cr+",    "FeO+",    "Fe3O4+",
                                            "Fe2O3+", "Cr2O3+", "FeCr2O4+"};
}

// Checks the state right after Open: no temperature axis, Y offering the same items as X, every
// phase checked and no parameter rows.
void AxisPageTest::Entering() {
    QFETCH(QString, example);
    QFETCH(bool, temperature_choice);
    QFETCH(QStringList, axes);
    QFETCH(bool, three_axes);
    QFETCH(QStringList, phases);
    Open(example);

    auto* temperature = Find<RadioGroup>("temperatureAxisGroup");
    QCOMPARE(temperature->isEnabled(), temperature_choice);
    QCOMPARE(temperature->CurrentIndex(), 0);
    const QStringList labels = Items(Find<QComboBox>("xAxisCombo"));
    QCOMPARE(Items(Find<QComboBox>("yAxisCombo")), labels);
    // Z and projection lists carry an extra "None" at index 0, so their indexes run one above the
    // model's axis indexes.
    QCOMPARE(Items(Find<QComboBox>("zAxisCombo")), QStringList{"None"} + labels);
    QCOMPARE(Items(Find<QComboBox>("projectionAxisCombo")), QStringList{"None"} + labels);
    QStringList chosen;
    for (const char* name : {"xAxisCombo", "yAxisCombo", "zAxisCombo", "projectionAxisCombo"})
        chosen << Find<QComboBox>(name)->currentText();
    QCOMPARE(chosen, axes);
    QCOMPARE(Find<QComboBox>("zAxisCombo")->isEnabled(), three_axes);
    QCOMPARE(Find<QComboBox>("projectionAxisCombo")->isEnabled(), three_axes);
    QCOMPARE(Rows(Find<QListWidget>("parameterList")), QStringList{});
    QCOMPARE(Rows(Find<QListWidget>("phaseList")), phases);
    QVERIFY(Model().IsReady());
    // The model holds exactly the phases listed, because every listed phase is checked on entry.
    QCOMPARE(Model().DiagramPhases().size(), std::size_t(phases.size()));
    QVERIFY(page_->Preview()->HasDiagram());
    // The preview must draw something, not only hold a diagram.
    QVERIFY(!IsBlank(page_->Preview()->Image()));
}

// `items` are list indexes, so 0 on Z or the projection list means None.
void AxisPageTest::ChoosingAxes_data() {
    QTest::addColumn<QString>("example");
    QTest::addColumn<QList<int>>("items");  // of the X, Y, Z and projection lists
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QStringList>("phases");
    QTest::addColumn<bool>("accepted");  // the model takes the chosen axes
    // Both lists show the same message row, and it is unchecked, hence the "-" mark.
    const QString twice = "An axis selected twice.-";
    // X takes log a(O2) and Y takes mu(Fe); the phases are unchanged.
    QTest::newRow("Fe-O swapped") << "fe-o.csv" << QList<int>{1, 0, 0, 0} << QStringList{}
                                  << QStringList{"Fe+", "FeO+", "Fe3O4+", "Fe2O3+"} << true;
    QTest::newRow("Fe-O same axis") << "fe-o.csv" << QList<int>{0, 0, 0, 0} << QStringList{twice}
                                    << QStringList{twice} << false;
    // Z set to None leaves log a(O2) off the shown axes, so it becomes a checked parameter row.
    QTest::newRow("Fe-Cr-O flat, oxygen held")
        << "fe-cr-o.csv" << QList<int>{0, 1, 0, 0} << QStringList{"log a(O2)+"}
        << QStringList{"Fe+", "Cr+", "FeO+", "Fe3O4+", "Fe2O3+", "Cr2O3+", "FeCr2O4+"} << true;
    // Projection index 3 is log a(O2) (None, mu(Fe), mu(Cr), log a(O2)), and the pure metals Fe
    // and Cr then come up unchecked.
    QTest::newRow("Fe-Cr-O oxygen projected")
        << "fe-cr-o.csv" << QList<int>{0, 1, 0, 3} << QStringList{}
        << QStringList{"Fe-", "Cr-", "FeO+", "Fe3O4+", "Fe2O3+", "Cr2O3+", "FeCr2O4+"} << true;
    // Fe has no component on a shown axis: it cannot be placed.
    QTest::newRow("Fe-Cr-O iron held")
        << "fe-cr-o.csv" << QList<int>{2, 1, 0, 0} << QStringList{"mu(Fe)+"}
        << QStringList{"Cr+", "FeO+", "Fe3O4+", "Fe2O3+", "Cr2O3+", "FeCr2O4+"} << true;
    // Z index 2 is mu(Cr), which equals Y index 1.
    QTest::newRow("Fe-Cr-O Z equal to Y") << "fe-cr-o.csv" << QList<int>{0, 1, 2, 0}
                                          << QStringList{twice} << QStringList{twice} << false;
    // Projection index 1 is mu(Fe), the same as X index 0.
    QTest::newRow("Fe-Cr-O projection equal to X")
        << "fe-cr-o.csv" << QList<int>{0, 1, 3, 1} << QStringList{twice} << QStringList{twice}
        << false;
    QTest::newRow("Fe-O-T swapped") << "fe-o-t.csv" << QList<int>{1, 0, 0, 0} << QStringList{}
                                    << QStringList{"Fe+", "FeO+", "Fe3O4+", "Fe2O3+"} << true;
}

// The first three choices are made before the signal is connected, so only the projection choice
// is counted: exactly one DisplayAxesChosen when accepted, none when refused.
void AxisPageTest::ChoosingAxes() {
    QFETCH(QString, example);
    QFETCH(QList<int>, items);
    QFETCH(QStringList, parameters);
    QFETCH(QStringList, phases);
    QFETCH(bool, accepted);
    Open(example);
    const char* names[] = {"xAxisCombo", "yAxisCombo", "zAxisCombo", "projectionAxisCombo"};
    for (int slot = 0; slot < 3; ++slot) Choose(names[slot], items[slot]);
    int chosen = 0;
    connect(page_, &AxisPage::DisplayAxesChosen, this, [&chosen] { ++chosen; });
    Choose(names[3], items[3]);

    QCOMPARE(Rows(Find<QListWidget>("parameterList")), parameters);
    QCOMPARE(Rows(Find<QListWidget>("phaseList")), phases);
    QCOMPARE(chosen, accepted ? 1 : 0);
    // A refused choice leaves the model with its last complete set-up.
    QVERIFY(Model().IsReady());
    const std::array<int, 4> in_model{Model().DisplayAxisIndex(0), Model().DisplayAxisIndex(1),
                                      Model().DisplayAxisIndex(2), Model().DisplayAxisIndex(3)};
    // Subtracting 1 turns Z and projection list indexes into model indexes, with None becoming -1;
    // for example {0, 1, 0, 3} gives {0, 1, -1, 2}.
    const std::array<int, 4> in_lists{items[0], items[1], items[2] - 1, items[3] - 1};
    // Refused rows must differ from the model, showing that the model kept its earlier axes.
    QCOMPARE(in_model == in_lists, accepted);
    QVERIFY(!IsBlank(page_->Preview()->Image()));
}

// Steps through choosing T, holding it as a parameter, putting it back on Z, and turning it off
// again.
void AxisPageTest::TemperatureAxisCascade() {
    Open("fe-o-t.csv");
    {
        // The T axis turns the log-activity axis into an energy axis.
        ScriptedPrompts prompts{DialogStep([](QDialog& dialog) {
            QVERIFY(qobject_cast<AxisTypeConversionDialog*>(&dialog) != nullptr);
            dialog.findChild<QPushButton*>("okButton")->click();
        })};
        // Index 1 is the T-axis choice; the scripted step clicks OK on the conversion dialog, and
        // the braces limit the script to this click.
        ClickTemperatureChoice(1);
        QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Dialog});
    }
    QCOMPARE(Model().TemperatureMode(), TemperatureAxisMode::Temperature);
    // log a(O2) becomes RTln a(O2), and T is added as the third item, model index 2.
    QCOMPARE(Items(Find<QComboBox>("xAxisCombo")), (QStringList{"mu(Fe)", "RTln a(O2)", "T"}));
    QCOMPARE(Items(Find<QComboBox>("projectionAxisCombo")),
             (QStringList{"None", "mu(Fe)", "RTln a(O2)", "T"}));
    QVERIFY(Find<QComboBox>("zAxisCombo")->isEnabled());
    QVERIFY(Find<QComboBox>("projectionAxisCombo")->isEnabled());
    // The temperature takes the free Z axis at once, as on the command line.
    QCOMPARE(Find<QComboBox>("zAxisCombo")->currentText(), QString("T"));
    // Model index 2 is T, shown at index 3 of the Z list because of its leading None.
    QCOMPARE(Model().DisplayAxisIndex(kSlotZ), 2);
    auto* parameters = Find<QListWidget>("parameterList");
    QCOMPARE(Rows(parameters), QStringList{});
    QVERIFY(Model().IsReady());

    // Held as a parameter instead, T must stay checked.
    Choose("zAxisCombo", 0);
    QCOMPARE(Rows(parameters), QStringList{"T+"});
    // Unchecking T is refused, and the phase list shows the message row in its place.
    parameters->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(Rows(Find<QListWidget>("phaseList")), QStringList{"Temp. axis must be used.-"});
    // The refusal leaves T held as a parameter in the model.
    QCOMPARE(Model().ParameterAxisIndexes(), std::vector<int>{2});

    // Index 3 puts T back on Z, which empties the parameter list and restores the phases.
    Choose("zAxisCombo", 3);
    QCOMPARE(Rows(parameters), QStringList{});
    QCOMPARE(Rows(Find<QListWidget>("phaseList")),
             (QStringList{"Fe+", "FeO+", "Fe3O4+", "Fe2O3+"}));
    QVERIFY(Model().IsReady());
    QVERIFY(!IsBlank(page_->Preview()->Image()));

    // Back to no temperature axis: the lists lose T, and Z falls back within them.
    ClickTemperatureChoice(0);
    QCOMPARE(Items(Find<QComboBox>("xAxisCombo")), (QStringList{"mu(Fe)", "RTln a(O2)"}));
    QVERIFY(!Find<QComboBox>("zAxisCombo")->isEnabled());
    QCOMPARE(Find<QComboBox>("zAxisCombo")->currentText(), QString("None"));
    QVERIFY(Model().IsReady());
}

// Y index 0 repeats X's mu(Fe); the model keeps its Y at 1 and the page refuses the choice.
void AxisPageTest::AxisChosenTwiceWarns() {
    Open("fe-cr-o.csv");
    Choose("yAxisCombo", 0);
    QCOMPARE(Model().DisplayAxisIndex(kSlotY), 1);
    {
        ScriptedPrompts prompts;
        // Applying the phases while the choice is refused returns false and raises exactly one
        // warning.
        QVERIFY(!page_->ApplyPhaseSelection());
        QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Warning});
        QCOMPARE(prompts.Texts(), QStringList{"The same axis is selected more than once."});
    }
    {
        // Clicking the message row's box warns the same way.
        ScriptedPrompts prompts;
        // Checking the message row goes through the same warning instead of selecting anything.
        Find<QListWidget>("phaseList")->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Warning});
    }
    // A different Y brings the parameter rows back, all checked.
    Choose("zAxisCombo", 0);
    Choose("yAxisCombo", 1);
    QCOMPARE(Rows(Find<QListWidget>("parameterList")), QStringList{"log a(O2)+"});
    QVERIFY(page_->ApplyPhaseSelection());
    QVERIFY(Model().IsReady());
}

// Cancel answers the conversion prompt; the T choice still takes effect, as TextsFollowTheLanguage
// relies on.
void AxisPageTest::TemperatureAxisUnusedWarns() {
    Open("fe-o-t.csv");
    {
        ScriptedPrompts prompts{QMessageBox::Cancel};
        ClickTemperatureChoice(1);
    }
    // With Z at None, T is held as a parameter, and unchecking all parameters takes it off, which
    // is refused.
    Choose("zAxisCombo", 0);
    Find<QPushButton>("uncheckAllParametersButton")->click();
    QCOMPARE(Rows(Find<QListWidget>("phaseList")), QStringList{"Temp. axis must be used.-"});
    ScriptedPrompts prompts;
    QVERIFY(!page_->ApplyPhaseSelection());
    QCOMPARE(prompts.Texts(), QStringList{"Temp. axis must be used."});
}

// Checks the bulk buttons of both lists and how they feed the model's phases.
void AxisPageTest::CheckAllRestoresParametersAndPhases() {
    Open("fe-cr-o.csv");
    Choose("zAxisCombo", 0);
    Find<QPushButton>("uncheckAllParametersButton")->click();
    // With Z at None, log a(O2) is the only parameter, and uncheck-all clears it.
    QCOMPARE(Rows(Find<QListWidget>("parameterList")), QStringList{"log a(O2)-"});
    // Without oxygen only the metals can be placed.
    QCOMPARE(Rows(Find<QListWidget>("phaseList")), (QStringList{"Fe+", "Cr+"}));
    // Unchecking all phases leaves the rows in place but empties the model's phase list.
    Find<QPushButton>("uncheckAllPhasesButton")->click();
    QCOMPARE(Rows(Find<QListWidget>("phaseList")), (QStringList{"Fe-", "Cr-"}));
    QVERIFY(Model().DiagramPhases().empty());

    Find<QPushButton>("checkAllParametersButton")->click();
    QCOMPARE(Rows(Find<QListWidget>("parameterList")), QStringList{"log a(O2)+"});
    // Checking the parameter again brings back all seven phase rows, checked.
    QCOMPARE(Find<QListWidget>("phaseList")->count(), 7);
    QCOMPARE(Model().DiagramPhases().size(), std::size_t(7));

    // Unchecking one phase takes it out of the model.
    Find<QListWidget>("phaseList")->item(2)->setCheckState(Qt::Unchecked);
    QCOMPARE(Model().DiagramPhases().size(), std::size_t(6));
    Find<QPushButton>("checkAllPhasesButton")->click();
    QCOMPARE(Model().DiagramPhases().size(), std::size_t(7));
}

// X index 2 is log a(O2), Y index 1 is mu(Cr), and Z index 1 is mu(Fe) (after its None).
void AxisPageTest::EnteringAgainRestoresChoices() {
    Open("fe-cr-o.csv");
    Choose("xAxisCombo", 2);
    Choose("yAxisCombo", 1);
    Choose("zAxisCombo", 1);
    Find<QListWidget>("phaseList")->item(0)->setCheckState(Qt::Unchecked);
    page_->Leave();
    page_->Enter();
    QCOMPARE(Find<QComboBox>("xAxisCombo")->currentText(), QString("log a(O2)"));
    QCOMPARE(Find<QComboBox>("yAxisCombo")->currentText(), QString("mu(Cr)"));
    QCOMPARE(Find<QComboBox>("zAxisCombo")->currentText(), QString("mu(Fe)"));
    QCOMPARE(Find<QComboBox>("projectionAxisCombo")->currentText(), QString("None"));
    // The lists are filled again by their rules.
    QCOMPARE(Rows(Find<QListWidget>("phaseList")).first(), QString("Fe+"));
    QVERIFY(Model().IsReady());
}

// The preview draws with its own canvas size and margins, while the model's view stays untouched.
void AxisPageTest::PreviewDrawsInAFrameOfItsOwn() {
    Open("fe-cr-o.csv");
    const DiagramView* preview = page_->Preview();
    QVERIFY(preview->HasDiagram());
    const ViewState& drawn = preview->DrawnView();
    // The drawn canvas is one pixel wider and taller than the preview widget.
    QCOMPARE(drawn.CanvasWidth, preview->width() + 1);
    QCOMPARE(drawn.CanvasHeight, preview->height() + 1);
    QCOMPARE(drawn.MarginLeft, 85);  // room for the Y title beside its tick labels
    QCOMPARE(drawn.MarginBottom, 50);
    // The model's own view (the diagram window's) keeps its size and margins.
    QCOMPARE(Model().View().CanvasWidth, 0);
    QCOMPARE(Model().View().CanvasHeight, 0);
    QCOMPARE(Model().View().MarginLeft, 130);
    QCOMPARE(Model().View().MarginBottom, 120);
}

// Drives the preview's rotation with synthetic mouse and wheel events and reads the result from
// the model's view.
void AxisPageTest::PreviewTurnsByDragAndWheel() {
    Open("fe-cr-o.csv");
    DiagramView* preview = page_->Preview();
    // Makes sure the plot is large enough that the event points used below fall within it.
    QVERIFY(std::min(preview->DrawnView().PlotWidth, preview->DrawnView().PlotHeight) > 120);
    // Sends the event straight to the preview, bypassing the window system, with the left button
    // held.
    auto mouse = [preview](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, preview->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(preview, &event);
    };
    // Returns whether the preview accepted the wheel; a refused event goes on to the page.
    auto wheel = [preview](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(10, 10);
        QWheelEvent event(at, preview->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview, &event);
        return event.isAccepted();
    };
    const int azimuth = Model().View().Azimuth, elevation = Model().View().Elevation;
    mouse(QEvent::MouseButtonPress, {100, 100});
    // Dragging one pixel right lowers the azimuth by 1; one pixel down then raises the elevation
    // by 1.
    mouse(QEvent::MouseMove, {101, 100});
    QCOMPARE(Model().View().Azimuth, azimuth - 1);
    mouse(QEvent::MouseMove, {101, 101});
    QCOMPARE(Model().View().Elevation, elevation + 1);
    mouse(QEvent::MouseButtonRelease, {101, 101});

    struct WheelCase {
        int delta;
        Qt::KeyboardModifiers modifiers;
        int azimuth_change, elevation_change;
    };
    // A delta of 120 is one notch. Ctrl turns the azimuth by 5 against the wheel, Ctrl+Alt by 1,
    // no modifier lowers the elevation by 5, and Alt with -120 raises it by 1.
    const WheelCase cases[] = {
        {120, Qt::ControlModifier, -5, 0},
        {-120, Qt::ControlModifier, 5, 0},
        {120, Qt::ControlModifier | Qt::AltModifier, -1, 0},
        {120, Qt::NoModifier, 0, -5},
        {-120, Qt::AltModifier, 0, 1},
    };
    for (const WheelCase& c : cases) {
        const int a = Model().View().Azimuth, e = Model().View().Elevation;
        QVERIFY(wheel(c.delta, c.modifiers));
        QCOMPARE(Model().View().Azimuth, a + c.azimuth_change);
        QCOMPARE(Model().View().Elevation, e + c.elevation_change);
    }

    // A flat diagram turns only about the vertical axis, by wheel and by drag.
    Choose("zAxisCombo", 0);
    const int flat_elevation = Model().View().Elevation;
    QVERIFY(wheel(120, Qt::NoModifier));
    mouse(QEvent::MouseButtonPress, {100, 100});
    mouse(QEvent::MouseMove, {100, 110});
    mouse(QEvent::MouseButtonRelease, {100, 110});
    QCOMPARE(Model().View().Elevation, flat_elevation);

    // Without a complete set-up (a model the page has not taken up yet) the
    // wheel is left to the page.
    document_->SetModel(ReadExample("fe-cr-o.csv"));
    QVERIFY(!wheel(120, Qt::ControlModifier));
    // Such a model gives a blank preview, which a drag does not turn.
    preview->SetModel(&Model());
    QVERIFY(IsBlank(preview->Image()));
    QVERIFY(!preview->HasDiagram());
    const int fresh_azimuth = Model().View().Azimuth;
    mouse(QEvent::MouseButtonPress, {100, 100});
    mouse(QEvent::MouseMove, {150, 100});
    QCOMPARE(Model().View().Azimuth, fresh_azimuth);
}

// Both rows type "log a(iron)" into the label cell and differ only in the button pressed.
void AxisPageTest::ConversionDialogForInverseTemperature_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("label");  // of the converted axis afterwards
    QTest::newRow("OK takes the typed label") << true << "log a(iron)";
    // The proposed label names the new quantity: Cancel keeps it.
    QTest::newRow("Cancel keeps the proposed label") << false << "log a(Fe)";
}

// Index 2 is the 1/T choice, which opens the conversion dialog once with a single converted axis.
void AxisPageTest::ConversionDialogForInverseTemperature() {
    QFETCH(bool, ok);
    QFETCH(QString, label);
    Open("fe-o-t.csv");
    QStringList shown;
    // One flag for each of the dialog table's four columns, filled in by the scripted step.
    bool editable[4] = {};
    ScriptedPrompts prompts{DialogStep([&](QDialog& dialog) {
        QVERIFY(qobject_cast<AxisTypeConversionDialog*>(&dialog) != nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Changing axis types"));
        auto* table = dialog.findChild<QTableWidget*>("convertedAxesTable");
        QCOMPARE(table->rowCount(), 1);
        for (int column = 0; column < 4; ++column) {
            shown << table->item(0, column)->text();
            editable[column] = table->item(0, column)->flags() & Qt::ItemIsEditable;
            // Each column must be between 100 and 200 pixels wide.
            QVERIFY(table->columnWidth(column) >= 100 && table->columnWidth(column) <= 200);
        }
        // Only the last column is editable; the other three cells just show the axis.
        table->item(0, 3)->setText("log a(iron)");
        dialog.findChild<QPushButton*>(ok ? "okButton" : "cancelButton")->click();
    })};
    ClickTemperatureChoice(2);
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Dialog});
    QCOMPARE(shown, (QStringList{"mu(Fe)", "log a", "log a(X)", "log a(Fe)"}));
    // The first three cells must be read-only.
    QCOMPARE(editable[0] || editable[1] || editable[2], false);
    QVERIFY(editable[3]);
    // The type changes either way.
    QCOMPARE(Model().Axes()[0]->Type(), AxisType::LogA);
    QCOMPARE(QString::fromStdString(Model().Axes()[0]->Label()), label);
    QCOMPARE(Find<QComboBox>("xAxisCombo")->itemText(0), label);
    QCOMPARE(Find<QComboBox>("xAxisCombo")->itemText(2), QString("1/T"));
    // 1/T is shown on Z, where the command line's --t-axis 1/T puts it.
    QCOMPARE(Find<QComboBox>("zAxisCombo")->currentText(), QString("1/T"));
    QCOMPARE(Rows(Find<QListWidget>("parameterList")), QStringList{});
    // Builds the same table the way the command line would with the 1/T choice; the page must end
    // on the same display axes in every slot.
    molvex::DiagramChoices choices;
    choices.TemperatureAxis = TemperatureAxisMode::InverseTemperature;
    auto command_line = molvex::ExampleModel("fe-o-t.csv", choices);
    QVERIFY(command_line != nullptr);
    for (int slot = kSlotX; slot <= kSlotW; ++slot)
        QCOMPARE(Model().DisplayAxisIndex(slot), command_line->DisplayAxisIndex(slot));
}

// Checks the page and also the conversion dialog, since the dialog is not a child of the page.
void AxisPageTest::EveryControlHasAnAccessibleName() {
    Open("fe-o-t.csv");
    const QStringList unnamed = UnnamedControls(page_);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(' ')));
    // Starts non-empty, so the test fails if the dialog never opens.
    QStringList unnamed_in_dialog{"not opened"};
    ScriptedPrompts prompts{DialogStep([&](QDialog& dialog) {
        unnamed_in_dialog = UnnamedControls(&dialog);
        dialog.reject();
    })};
    ClickTemperatureChoice(1);
    QVERIFY2(unnamed_in_dialog.isEmpty(), qPrintable(unnamed_in_dialog.join(' ')));
}

// Puts the page into a state with the T choice, an unchecked parameter and a duplicate-axis
// message, then switches language and back.
void AxisPageTest::TextsFollowTheLanguage() {
    Open("fe-o-t.csv");
    {
        ScriptedPrompts prompts{QMessageBox::Cancel};
        ClickTemperatureChoice(1);
    }
    Choose("zAxisCombo", 0);
    Find<QPushButton>("uncheckAllParametersButton")->click();
    Choose("yAxisCombo", 0);
    BracketTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Delivers the queued LanguageChange events, so the page retranslates before its texts are
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QStringList items = Find<RadioGroup>("temperatureAxisGroup")->Items();
    const QString projection = Find<QComboBox>("projectionAxisCombo")->itemText(0);
    const QString parameter_row = Find<QListWidget>("parameterList")->item(0)->text();
    const QString heading = Find<QLabel>("configureSettingsLabel")->text();
    // Removing the translator and flushing again must restore the plain texts, as the last check
    // shows.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(items,
             (QStringList{"[None]", "[(Advanced) Use T axis]", "[(Advanced) Use 1/T axis]"}));
    // The selected choice survives retranslation.
    QCOMPARE(Find<RadioGroup>("temperatureAxisGroup")->CurrentIndex(), 1);
    QCOMPARE(projection, QString("[None]"));
    // The parameter list shows the duplicate-axis message row as well, and it is translated too.
    QCOMPARE(parameter_row, QString("[An axis selected twice.]"));
    QCOMPARE(heading, QString("[Configure the following settings. (From 1 to 4)]"));
    // And back.
    QCOMPARE(Find<QListWidget>("phaseList")->item(0)->text(), QString("An axis selected twice."));
}

// Creates the application object that widgets need and runs every private slot as a test.
QTEST_MAIN(AxisPageTest)
#include "axis_page_test.moc"
