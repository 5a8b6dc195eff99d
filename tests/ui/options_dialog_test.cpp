// The options dialog driven headless: its buttons against the model and the
// settings file, the colour presets, the colour boxes, stored values that
// this computer cannot show, and the main window's use of the options (Tools
// menu, every new model, the move to the next page on opening a file).
#include "ui/dialogs/options_dialog.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMetaEnum>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/ui/backdated_file.h"
#include "tests/ui/change_spy.h"
#include "tests/ui/example_models.h"
#include "tests/ui/scripted_prompts.h"
#include "ui/document.h"
#include "ui/main_window.h"
#include "ui/options.h"
#include "ui/widgets/color_box.h"

using molvex::ColorBox;
using molvex::DrawingStyle;
using molvex::MakeColor;
using molvex::Options;
using molvex::OptionsDialog;

namespace {

// A table that the reader accepts, found through the MOLVEX_EXAMPLES_DIR path fixed at build time;
// the main window tests open it and the set-up test reads it by hand.
const QString kExample = QStringLiteral(MOLVEX_EXAMPLES_DIR "/fe-cr-o.csv");
// A font name taken to be absent from this computer; the stored-values test expects it to read
// back as an empty name and to leave its font list with no choice.
const QString kMissingFont = QStringLiteral("No Such Font On This Computer");

// Options that differ from the defaults in every field.
Options EditedOptions() {
    Options options;
    options.GoToNextPageOnOpen = false;
    options.ComponentColors = {MakeColor(255, 0, 0), MakeColor(1, 2, 3), MakeColor(0, 0, 128),
                               MakeColor(200, 100, 50)};
    // The first name the dialog's font lists offer, so the dialog can show these options and give
    // them back unchanged; the third font keeps an empty name to cover that case.
    const QString font = molvex::OfferedFontNames().first();
    options.Fonts = {{{font, 9}, {font, 20}, {QString(), 7}, {font, 33}}};
    options.FrameColor = MakeColor(255, 0, 255);
    options.FrameWidth = 0;
    return options;
}

// What the model's style should be after `options` were applied to `model`.
DrawingStyle StyleWith(const Options& options, const molvex::SystemModel& model) {
    // Applies the options to a throwaway model that starts from the given model's style, so the
    // expected style is worked out without touching the document's model.
    molvex::SystemModel copy(3, 298.15, molvex::RandomSeed::Of(1));
    copy.SetStyle(model.Style());
    molvex::ApplyOptions(options, copy);
    return copy.Style();
}

// Collects the combo's item texts in index order, so a compare also checks their order.
QStringList ComboItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
}

}  // namespace

// Each test function, and each data row, gets its own temporary folder, settings file and document
// from init(), and cleanup() destroys them all again.
class OptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ButtonsAgainstModelAndFile_data();
    void ButtonsAgainstModelAndFile();
    void ApplyAnnouncesANewStyleOnly();
    void ApplyWithoutAModelOnlyStores();
    void ApplyingTheStoredOptionsLeavesTheFileAlone();
    void PresetsLoadTheirColours_data();
    void PresetsLoadTheirColours();
    void GrayscaleTurnsEveryPhaseGrey();
    void StoredValuesAreReadAsThisComputerCanShowThem();
    void ColorBoxNamesColoursAndTakesCustomOnes();
    void EveryControlHasAnAccessibleName();
    void MainWindowOpensTheDialogAndGivesNewModelsTheOptions();
    void OpeningAFileGoesToTheNextPageWhenChosen_data();
    void OpeningAFileGoesToTheNextPageWhenChosen();

private:
    // The settings file lies inside this test's temporary folder, so no test sees another's stored
    // options.
    QString SettingsPath() const { return dir_->filePath(QStringLiteral("settings.ini")); }
    void OpenDialog();
    // Finds the button by object name, so renaming a button in the dialog breaks the test here.
    void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
    template <typename T>
    T* Child(const char* name) {
        // qFatal ends the whole run, not just the current test, when a child named in a test is
        // missing.
        T* child = dialog_->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) qFatal("no child %s", name);
        return child;
    }
    // A file that cannot be opened, such as one not written yet, counts as empty, so
    // before-and-after compares still work when nothing was ever stored.
    QByteArray SettingsFileBytes() const {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The dialog holds the settings and document it was built on, so cleanup() resets these in the
    // reverse of their creation order.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<molvex::SettingsFile> settings_;
    std::unique_ptr<molvex::Document> document_;
    std::unique_ptr<OptionsDialog> dialog_;
};

void OptionsDialogTest::initTestCase() {
    // Keeps the fallback settings folder away from the real user's folder.
    QStandardPaths::setTestModeEnabled(true);
}

// A fresh document with the example model, so every test starts with a model that the dialog can
// apply to.
void OptionsDialogTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    settings_ = std::make_unique<molvex::SettingsFile>(SettingsPath());
    document_ = std::make_unique<molvex::Document>(nullptr);
    document_->SetModel(molvex::ExampleModel("fe-cr-o.csv"));
    QVERIFY(document_->HasModel());
}

// The dialog goes first because it refers to the settings and the document; the folder goes last,
// so the file outlives the settings object.
void OptionsDialogTest::cleanup() {
    dialog_.reset();
    document_.reset();
    settings_.reset();
    dir_.reset();
}

// Replaces any dialog still open, so opening a second time builds a new dialog from what is stored
// now.
void OptionsDialogTest::OpenDialog() {
    dialog_ = std::make_unique<OptionsDialog>(*settings_, *document_);
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
}

// Each row names the button to press, whether the defaults are loaded first, and whether the
// options should reach the model and file and whether the dialog should close.
void OptionsDialogTest::ButtonsAgainstModelAndFile_data() {
    QTest::addColumn<bool>("load_defaults");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Apply") << false << "applyButton" << true << false;
    QTest::newRow("OK") << false << "okButton" << true << true;
    QTest::newRow("Cancel") << false << "cancelButton" << false << true;
    QTest::newRow("defaults, Apply") << true << "applyButton" << true << false;
    QTest::newRow("defaults, Cancel") << true << "cancelButton" << false << true;
}

void OptionsDialogTest::ButtonsAgainstModelAndFile() {
    QFETCH(bool, load_defaults);
    QFETCH(QString, button);
    QFETCH(bool, applied);
    QFETCH(bool, closes);
    // The stored options are shown when the dialog opens.
    molvex::WriteOptions(*settings_, EditedOptions(), nullptr);
    // Snapshots of the file bytes and the model's style, for the rows where nothing may change.
    const QByteArray file_before = SettingsFileBytes();
    const DrawingStyle style_before = document_->Model()->Style();
    OpenDialog();
    QCOMPARE(dialog_->ShownOptions(), EditedOptions());

    if (load_defaults) {
        Click("loadDefaultsButton");
        QCOMPARE(dialog_->ShownOptions(), molvex::DefaultOptions());
        QVERIFY(dialog_->ShownOptions().GoToNextPageOnOpen);
        // Loading shows the defaults only: nothing is applied or stored yet.
        QCOMPARE(document_->Model()->Style(), style_before);
        QCOMPARE(SettingsFileBytes(), file_before);
    } else {
        // The user edits a colour and a size.
        Child<ColorBox>("xComponentColorBox")->SetColor(MakeColor(0, 128, 128));
        Child<QSpinBox>("captionFontSizeSpin")->setValue(50);
    }
    // Taken before the click, so the checks below compare against what the dialog showed when the
    // button was pressed.
    const Options shown = dialog_->ShownOptions();
    Click(qPrintable(button));

    // OK and Cancel hide the dialog; Apply leaves it open.
    QCOMPARE(dialog_->isVisible(), !closes);
    if (applied) {
        // The model already has the options here, so this also requires that applying the same
        // options a second time gives the same style as applying them once.
        QCOMPARE(document_->Model()->Style(), StyleWith(shown, *document_->Model()));
        QCOMPARE(molvex::ReadOptions(*settings_), shown);
        // A second reader of the same path shows that the options reached the file itself and not
        // only the settings object in memory.
        const molvex::SettingsFile reread(SettingsPath());
        QCOMPARE(molvex::ReadOptions(reread), shown);
    } else {
        QCOMPARE(document_->Model()->Style(), style_before);
        QCOMPARE(SettingsFileBytes(), file_before);
        // The next showing discards what was not applied.
        OpenDialog();
        QCOMPARE(dialog_->ShownOptions(), EditedOptions());
    }
}

void OptionsDialogTest::ApplyAnnouncesANewStyleOnly() {
    // Records every change the document announces from here on.
    ChangeSpy changes(*document_);
    OpenDialog();
    Click("applyButton");
    // The first Apply may announce a change of its own, so only the later clicks are counted.
    changes.clear();
    Click("applyButton");  // the options the model has already
    QCOMPARE(changes.All(), 0);
    Child<QSpinBox>("frameWidthSpin")->setValue(7);
    Click("applyButton");
    // Exactly one announcement, and it names the style change alone.
    QCOMPARE(changes.Announced(), std::vector<molvex::ChangeSet>{molvex::Change::Style});

    // A model whose set-up is still going on gets the options too.
    const molvex::FileBytes file = molvex::ReadFileBytes(kExample.toStdString());
    // A model taken straight from the table reader, before its set-up has run, which the next
    // check confirms.
    document_->SetModel(
        molvex::ReadDataTable(molvex::SplitDataFile(file.Bytes).Rows, molvex::RandomSeed::Of(1))
            .System);
    QVERIFY(!document_->Model()->IsReady());
    Child<QSpinBox>("frameWidthSpin")->setValue(9);
    Click("applyButton");
    QCOMPARE(document_->Model()->Style().FrameWidth, 9);
}

// With no model there is nothing to restyle, yet OK must still store the options.
void OptionsDialogTest::ApplyWithoutAModelOnlyStores() {
    document_->SetModel(nullptr);
    OpenDialog();
    Child<QCheckBox>("goToNextPageCheck")->setChecked(true);
    Click("okButton");
    QVERIFY(molvex::ReadOptions(*settings_).GoToNextPageOnOpen);
}

void OptionsDialogTest::ApplyingTheStoredOptionsLeavesTheFileAlone() {
    molvex::WriteOptions(*settings_, EditedOptions(), nullptr);
    const QByteArray bytes = SettingsFileBytes();
    // Makes the file's time an hour older and returns that time, or nothing on failure; a rewrite
    // of the file, even with the same bytes, would then change its time.
    const std::optional<QDateTime> written = BackdateAnHour(SettingsPath());
    QVERIFY(written);
    OpenDialog();
    Click("applyButton");
    Click("okButton");
    // Both objects are destroyed before the checks, so a write made on destruction would also
    // show.
    dialog_.reset();
    settings_.reset();
    QCOMPARE(QFileInfo(SettingsPath()).lastModified(), *written);
    QCOMPARE(SettingsFileBytes(), bytes);
}

// Each row gives a preset's index in the combo and its four colour values, in slot order.
void OptionsDialogTest::PresetsLoadTheirColours_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QList<uint>>("colours");
    QTest::newRow("Blue (Default)") << 0 << QList<uint>{0xFFFFAA, 0xFFD5AA, 0xFFAAAA, 0xFFAAD5};
    QTest::newRow("Green") << 1 << QList<uint>{0x7FFFFF, 0x7FFFBF, 0x7FFF7F, 0xBFFF7F};
    QTest::newRow("Grayscale") << 2 << QList<uint>{0xFFFFFF, 0xD7D7D7, 0xAFAFAF, 0x878787};
}

void OptionsDialogTest::PresetsLoadTheirColours() {
    QFETCH(int, preset);
    QFETCH(QList<uint>, colours);
    OpenDialog();
    auto* presets = Child<QComboBox>("presetCombo");
    // Three presets in this order, and the first is chosen when the dialog opens.
    QCOMPARE(ComboItems(*presets),
             QStringList({QStringLiteral("Blue (Default)"), QStringLiteral("Green"),
                          QStringLiteral("Grayscale")}));
    QCOMPARE(presets->currentIndex(), 0);
    // Shows the edited options first, so the result proves that loading a preset changes the
    // colours and nothing else.
    dialog_->ShowOptions(EditedOptions());

    presets->setCurrentIndex(preset);
    Click("loadPresetButton");
    Options expected = EditedOptions();
    // Each value is assigned to the next colour slot in turn; the four slots are all that differ
    // from EditedOptions.
    std::copy(colours.begin(), colours.end(), expected.ComponentColors.begin());
    QCOMPARE(dialog_->ShownOptions(), expected);
    // The first preset is the model's own choice.
    const auto& model_colours = DrawingStyle{}.ComponentColors;
    // Checks every display slot of the first preset against the colours a default DrawingStyle
    // carries.
    for (int slot = 0; slot < molvex::kDisplaySlots; ++slot)
        QCOMPARE(molvex::ColorToRgb(molvex::kColorPresets[0].Colors[slot]), model_colours[slot]);
}

void OptionsDialogTest::GrayscaleTurnsEveryPhaseGrey() {
    molvex::SystemModel& model = *document_->Model();
    // Running the stages must succeed, or there would be no phases to colour.
    QVERIFY(molvex::UpdateModelStages(model));
    // A colour set by hand goes too: every phase colour is mixed anew.
    model.DiagramPhaseAt(0).SetColor(MakeColor(255, 0, 0));
    OpenDialog();
    // Index 2 is Grayscale in the combo's order checked above.
    Child<QComboBox>("presetCombo")->setCurrentIndex(2);
    Click("loadPresetButton");
    Click("applyButton");
    // Runs the stages again after Apply, so the phase colours are mixed from the new component
    // colours.
    QVERIFY(molvex::UpdateModelStages(model));
    for (const molvex::Phase* phase : model.DiagramPhases()) {
        const molvex::Rgb rgb = molvex::ColorToRgb(phase->Color());
        // Grey means all three channels are equal; the phase's name is shown on failure.
        QVERIFY2(rgb.Red == rgb.Green && rgb.Green == rgb.Blue, phase->Name().c_str());
    }
}

// A settings file written on another computer, or edited by hand.
void OptionsDialogTest::StoredValuesAreReadAsThisComputerCanShowThem() {
    const QString installed = molvex::OfferedFontNames().last();
    QFile file(SettingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Covers one valid colour number, an unreadable value, a negative number, a missing font, an
    // installed font, an empty font name, and sizes and a width out of range.
    file.write(
        "[MainForm]\nLanguage=\n[DiagramOptionForm]\n"
        "chkGoToNextOnFileOpen.Checked=true\n"
        "ColorBoxX.Selected=32768\n"
        "ColorBoxY.Selected=not a colour\n"
        "ColorBoxZ.Selected=-1\n"
        "comboPhaseNameFont.Text=" +
        kMissingFont.toUtf8() +
        "\n"
        "comboAxisLabelFont.Text=" +
        installed.toUtf8() +
        "\n"
        "comboTickFont.Text=\n"
        "SpinEditPhaseNameFontSize.Value=1000\n"
        "SpinEditAxisLabelFontSize.Value=0\n"
        "SpinEditFrameWidth.Value=-3\n");
    file.close();
    // A new settings object, so the reads come from the bytes just written.
    settings_ = std::make_unique<molvex::SettingsFile>(SettingsPath());

    const Options defaults = molvex::DefaultOptions();
    Options expected = defaults;
    // The stored number 32768 reads as MakeColor(0, 128, 0); the unreadable Y value and the Z
    // value of -1 keep their defaults.
    expected.ComponentColors[molvex::kSlotX] = MakeColor(0, 128, 0);
    // The missing font reads as an empty name and size 1000 as 100; the installed font keeps its
    // name and size 0 reads as 1; the empty tick font name stays empty at size 12; the caption
    // font keeps its default.
    expected.Fonts = {{{QString(), 100}, {installed, 1}, {QString(), 12}, defaults.Fonts[3]}};
    // A frame width of -3 reads as 0.
    expected.FrameWidth = 0;
    QCOMPARE(molvex::ReadOptions(*settings_), expected);

    // The dialog shows the same: the missing font leaves its list without a
    // choice, and the empty name is what Apply gives the model.
    OpenDialog();
    QCOMPARE(dialog_->ShownOptions(), expected);
    // Index -1 means no font in the phase label list is chosen.
    QCOMPARE(Child<QComboBox>("phaseLabelFontCombo")->currentIndex(), -1);
    QCOMPARE(Child<ColorBox>("xComponentColorBox")->currentText(), QStringLiteral("Green"));
    Click("applyButton");
    // The empty name reaches the model as an empty string.
    QCOMPARE(document_->Model()->Style().PhaseLabelFontName, std::string());
    QCOMPARE(document_->Model()->Style().AxisLabelFontName, installed.toStdString());

    // The file keeps its names; the language is left alone.
    const QByteArray written = SettingsFileBytes();
    // After Apply the file carries every key, including the ones the hand-written file lacked, in
    // the same form it was read in.
    for (const char* key : {"chkGoToNextOnFileOpen.Checked=true", "ColorBoxX.Selected=32768",
                            "ColorBoxW.Selected=16755413", "ColorBoxFrame.Selected=32768",
                            "SpinEditTickFontSize.Value=12", "SpinEditCaptionFontSize.Value=12",
                            "SpinEditFrameWidth.Value=0", "Language="})
        QVERIFY2(written.contains(key), key);
    // The default font by the name of the font that draws it, one the list offers.
    QVERIFY(written.contains("comboCaptionFont.Text=" + defaults.Fonts[3].Name.toUtf8() + "\n"));
    // Every default font name must be one the lists offer, or the dialog could not show the
    // defaults.
    for (const auto& font : defaults.Fonts) QVERIFY(molvex::OfferedFontNames().contains(font.Name));
}

void OptionsDialogTest::ColorBoxNamesColoursAndTakesCustomOnes() {
    ColorBox box;
    QCOMPARE(box.itemText(0), QStringLiteral("Custom..."));
    // The "Custom..." item plus twenty named colours.
    QCOMPARE(box.count(), 21);
    box.SetColor(MakeColor(0, 128, 0));
    QCOMPARE(box.currentText(), QStringLiteral("Green"));
    // A colour with no name adds one item, "Custom (r, g, b)", at the end: 21 items become 22.
    box.SetColor(MakeColor(170, 213, 255));
    QCOMPARE(box.currentText(), QStringLiteral("Custom (170, 213, 255)"));
    QCOMPARE(box.count(), 22);
    // Choosing a named colour drops the unnamed one's item.
    box.SetColor(MakeColor(255, 255, 255));
    QCOMPARE(box.currentText(), QStringLiteral("White"));
    QCOMPARE(box.count(), 21);

    using molvex::Prompted;
    // Sets index 0 and emits activated by hand, because setCurrentIndex does not emit activated;
    // the scripted prompts answer the colour dialog or cancel it, and their kinds are returned.
    const auto choose_custom = [&box](std::optional<QColor> answer) {
        molvex::ScriptedPrompts prompts{answer ? molvex::ScriptedPrompts::Answer(*answer)
                                               : QMessageBox::Cancel};
        box.setCurrentIndex(0);
        emit box.activated(0);
        return prompts.Kinds();
    };
    // Cancelled: the colour stays.
    QCOMPARE(choose_custom(std::nullopt), QList<Prompted>{Prompted::Color});
    QCOMPARE(box.Color(), MakeColor(255, 255, 255));
    QCOMPARE(box.currentText(), QStringLiteral("White"));
    // Accepting a colour replaces the box's colour and its text.
    QCOMPARE(choose_custom(QColor(1, 2, 3)), QList<Prompted>{Prompted::Color});
    QCOMPARE(box.Color(), MakeColor(1, 2, 3));
    QCOMPARE(box.currentText(), QStringLiteral("Custom (1, 2, 3)"));
    // A named colour chosen from the list.
    const int red = box.findText(QStringLiteral("Red"));
    box.setCurrentIndex(red);
    emit box.activated(red);
    QCOMPARE(box.Color(), MakeColor(255, 0, 0));
}

// As a screen reader finds them: every control has a name, or a label that
// names it.
void OptionsDialogTest::EveryControlHasAnAccessibleName() {
    OpenDialog();
    const QList<QAccessible::Role> controls = {QAccessible::PushButton, QAccessible::CheckBox,
                                               QAccessible::ComboBox, QAccessible::SpinBox};
    int checked = 0;
    // Held in a std::function so the lambda can call itself on each child node.
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        const QAccessible::Role role = node->role();
        if (controls.contains(role)) {
            ++checked;
            // A control counts as named when it has its own name text or a label related to it.
            const bool named = !node->text(QAccessible::Name).isEmpty() ||
                               !node->relations(QAccessible::Label).isEmpty();
            QVERIFY2(named, qPrintable(QStringLiteral("unnamed ") + node->object()->objectName()));
        }
        // Combo boxes are not entered, so their inner parts are neither counted nor checked.
        if (role == QAccessible::ComboBox) return;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i)) visit(child);
            // A QVERIFY2 failure returns only from the current lambda call, so this stops the walk
            // at the first failure.
            if (QTest::currentTestFailed()) return;
        }
    };
    visit(QAccessible::queryAccessibleInterface(dialog_.get()));
    // 5 colour boxes, presets, 4 fonts, 5 spin boxes, 1 check box, 5 buttons.
    QCOMPARE(checked, 21);
    QAccessibleInterface* box =
        QAccessible::queryAccessibleInterface(Child<QWidget>("projectionComponentColorBox"));
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("P. component"));
    // This box's default colour has no name in the list, so its value is the custom text.
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Custom (213, 170, 255)"));
}

void OptionsDialogTest::MainWindowOpensTheDialogAndGivesNewModelsTheOptions() {
    molvex::WriteOptions(*settings_, EditedOptions(), nullptr);
    // The test's settings object is dropped before the window opens the same file.
    settings_.reset();
    molvex::MainWindow window(SettingsPath(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Tools → Options: the dialog shows the stored options; Cancel closes it.
    auto* options_action = window.findChild<QAction*>(QStringLiteral("optionsAction"));
    QVERIFY(options_action->isEnabled());
    std::optional<Options> shown;
    // Runs on the dialog the action opens: it records the options shown and cancels.
    molvex::ScriptedPrompts prompts{molvex::DialogStep([&shown](QDialog& dialog) {
        auto* options = qobject_cast<OptionsDialog*>(&dialog);
        QVERIFY(options != nullptr);
        shown = options->ShownOptions();
        options->reject();
    })};
    options_action->trigger();
    QCOMPARE(shown, std::optional<Options>(EditedOptions()));

    // Loading the table and pressing Next makes a new model.
    window.LoadDataFile(kExample);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    QVERIFY(window.Model() != nullptr);
    molvex::SystemModel fresh(3, 298.15, molvex::RandomSeed::Of(1));
    // The new model must look like a newly built model that was given the stored options.
    QCOMPARE(window.Model()->Style(), StyleWith(EditedOptions(), fresh));
}

// Each row gives whether the option is chosen, the file to open, the page expected afterwards, and
// whether a warning is expected.
void OptionsDialogTest::OpeningAFileGoesToTheNextPageWhenChosen_data() {
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("warned");
    QTest::newRow("chosen") << true << kExample << 1 << false;
    QTest::newRow("not chosen") << false << kExample << 0 << false;
    // A table that cannot be read shows the reader's warning and stays.
    QTest::newRow("chosen, broken table") << true << QStringLiteral("broken.csv") << 0 << true;
}

void OptionsDialogTest::OpeningAFileGoesToTheNextPageWhenChosen() {
    QFETCH(bool, chosen);
    QFETCH(QString, file);
    QFETCH(int, page);
    QFETCH(bool, warned);
    // A relative name is written into the temporary folder as a one-line table, which the reader
    // rejects.
    if (!QFileInfo(file).isAbsolute()) {
        file = dir_->filePath(file);
        QFile broken(file);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("Dimension,1\n");
    }
    Options options = molvex::DefaultOptions();
    options.GoToNextPageOnOpen = chosen;
    molvex::WriteOptions(*settings_, options, nullptr);
    settings_.reset();
    molvex::MainWindow window(SettingsPath(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Answers and records any message the window shows while loading.
    molvex::ScriptedPrompts prompts;
    window.LoadDataFile(file);
    // Page 1 is the page after opening; 0 means the window stayed put.
    QCOMPARE(window.findChild<QStackedWidget*>(QStringLiteral("pageStack"))->currentIndex(), page);
    // A model exists exactly when the window moved on.
    QCOMPARE(window.Model() != nullptr, page == 1);
    QCOMPARE(!prompts.Messages().isEmpty(), warned);
}

// Q_OBJECT in a .cpp file needs the moc output included here.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
