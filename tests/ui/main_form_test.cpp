// The main window driven headless: the page flow and its questions, the
// reader's messages, the data grid with its encodings, saving, dropped files,
// the command line and the language. Every test has its own settings file.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "tests/support/full_disk.h"
#include "tests/ui/backdated_file.h"
#include "tests/ui/scripted_prompts.h"
#include "ui/main_window.h"
#include "ui/radio_group.h"
#include "ui/settings_file.h"
#include "ui/translations_folder.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/diagram_window.h"

using molvex::ChosenFile;
using molvex::MainWindow;
using molvex::Prompted;
using molvex::ScriptedPrompts;

// Registers Prompted with Qt's meta-type system, so that it can serve as a column type for
// QTest::addColumn and be read back with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(molvex::Prompted)

namespace {

// The caption every title starts with. The tests add " - " and the file name for a loaded table,
// and a trailing "*" while it has unsaved edits.
const QString kCaption = QStringLiteral("Molvex " MOLVEX_VERSION);
// The worked example table. Read with Next, it gives a model of dimension 2 with four phases and
// the diagram name "Fe-O system", as the tests below check.
const QString kWorkedExample = QStringLiteral(MOLVEX_TEST_DATA_DIR "/fe-o-worked.csv");
// The settings key under which the language is stored. It holds "ja_JP" after Japanese is chosen
// and an empty value after English.
const QString kLanguageKey = QStringLiteral("MainForm/Language");
// The reason given by QSKIP when MakeReadOnly finds that a write still succeeds.
const char* const kNoReadOnlyPaths =
    "nothing makes a path read-only here (root without a working chattr)";

// `text` in UTF-16, little-endian as Windows writes it, with or without the
// byte-order mark.
QByteArray Utf16(const QByteArray& text, bool mark) {
    // Decodes from UTF-8 first, so each QChar of the loop is one UTF-16 code unit. A character
    // beyond the basic plane therefore comes out as its two surrogates.
    const QString decoded = QString::fromUtf8(text);
    // FF FE is the little-endian byte-order mark. The "without a mark" rows start straight with
    // the first character.
    QByteArray bytes = mark ? QByteArray("\xFF\xFE") : QByteArray();
    for (const QChar c : decoded) {
        // Low byte first, then high byte. For 'D' (0x0044) this appends 44 then 00, so every ASCII
        // character of the table gains a zero byte after it.
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// The program's one diagram window.
molvex::DiagramWindow* DiagramWindow() {
    // The diagram window is a top-level window of its own, not a child of the main window, so
    // findChild cannot reach it and the top-level widgets are searched instead.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<molvex::DiagramWindow*>(widget)) return window;
    }
    // qFatal ends the whole run, so callers use the returned pointer without a null check.
    qFatal("no diagram window");
}

}  // namespace

// Each test function, and each data row, gets a new temporary folder and a shown MainWindow from
// init(), and both are torn down in cleanup(). The helpers look up children by object name, and a
// missing child ends the run at once rather than failing a single check.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init().
    void initTestCase();
    // Runs before every test function and every data row, so none of them sees another one's files
    // or window.
    void init();
    // Runs after every test function and data row, even one that failed or was skipped.
    void cleanup();

    void LoadingFillsTheGrid();
    void NextReadsTheTableAndBackFreesTheModel_data();
    void NextReadsTheTableAndBackFreesTheModel();
    void ControllerPageAsksBeforeGoingBack();
    void BrokenTableShowsTheReadersMessageAndStays_data();
    void BrokenTableShowsTheReadersMessageAndStays();
    void WarningsOfTheReaderAreShownAndTheTableIsRead();
    void ReaderMessagesHintAtTheEncoding_data();
    void ReaderMessagesHintAtTheEncoding();
    void NoToQuitKeepsTheProgramRunning();
    void DroppedFile_data();
    void DroppedFile();
    void DropOnTheAxisPageIsRefused();
    void CommandLineFile_data();
    void CommandLineFile();
    void UnopenableFileIsNamedWithItsReason_data();
    void UnopenableFileIsNamedWithItsReason();
    void QuittingWithUnsavedEditsOffersToSaveThem_data();
    void QuittingWithUnsavedEditsOffersToSaveThem();
    void UnsavedEditsAreOfferedForSavingFirst_data();
    void UnsavedEditsAreOfferedForSavingFirst();
    void SavingBeforeOpeningWritesTheEditsFirst_data();
    void SavingBeforeOpeningWritesTheEditsFirst();
    void WindowsEncodingRoundTrip();
    void SaveThenReloadReadsTheSameTable();
    void SaveButtonOffersTheFileInTheGrid();
    void MovedRowsAreSavedWhereTheyWereMoved();
    void FailedOpenAndSaveKeepTheGridAndCaption();
    void AFullDiskKeepsTheFileAndTheEditsUnsaved();
    void KeyRowsAreMarkedAsTheUserTypes_data();
    void KeyRowsAreMarkedAsTheUserTypes();
    void LanguageSwitchIsLiveStoredAndRestored();
    void JapaneseCatalogueCoversEveryTextOfTheWindow();
    void CatalogueIsFoundInTheBuildTreeOrTheInstallation();
    void EveryControlHasAnAccessibleName();
    void AboutBoxNamesVersionAndBuildDate();
    void AboutBoxDateInJapanese();
    void DefaultSizeShowsThePhaseTableWhole_data();
    void DefaultSizeShowsThePhaseTableWhole();
    void SavesStartInTheTablesFolder();
    void SettingsFileFallsBackToTheUsersFolder();
    void UnchangedSettingsAreNotWritten();
    void DamagedSettingsFileIsSetAside_data();
    void DamagedSettingsFileIsSetAside();
    void SettingsThatCannotBeWrittenAreReportedOnce_data();
    void SettingsThatCannotBeWrittenAreReportedOnce();

private:
    // Replaces the window with a new one that reads the settings file again. `arguments` stands
    // for the program's command line.
    void ShowNewWindow(const QStringList& arguments = {});
    // Normally settings.ini in the test's folder. SettingsThatCannotBeWrittenAreReportedOnce
    // points it elsewhere before building a window.
    QString SettingsPath() const { return settings_path_; }
    // Makes `path` (a file or folder) read-only; false where nothing can
    // (root without chattr).
    bool MakeReadOnly(const QString& path);
    // The copies the window sets aside when settings.ini is damaged, sorted by name.
    QStringList SetAsideFiles() const;
    // Writes `bytes` to `name` inside the test's folder and returns the full path. A subfolder in
    // `name` must already exist, and any failure ends the run.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    // The whole file. A file that cannot be opened ends the run.
    QByteArray ReadFile(const QString& path) const;
    // Drops `paths` on the main window as a file manager would, with an entry event followed by
    // the drop.
    void Drop(const QStringList& paths);
    // Collected once in English and once in Japanese; JapaneseCatalogueCoversEveryTextOfTheWindow
    // compares the two maps.
    QMap<QString, QString> TranslatableTexts();
    // Presses the button found by object name with a real mouse click at its centre.
    void Click(const char* button) {
        QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    }
    // Index 0 is the file and grid page, 1 the axis page and 2 the controller page, as the Next
    // and Back steps of the tests show.
    int Page() { return Child<QStackedWidget>("pageStack")->currentIndex(); }
    // The caption as the title bar shows it.
    QString Title() { return window_->windowHandle()->title(); }
    // The path shown in the file name box, or empty when no file is loaded.
    QString FileName() { return Child<QLineEdit>("fileNameEdit")->text(); }
    // The grid that shows the loaded table cell by cell.
    QTableWidget* Grid() { return Child<QTableWidget>("dataGrid"); }
    // The text of a data cell; grid row 1 is the table's row 0.
    QString Cell(int row, int column) {
        const QTableWidgetItem* item = Grid()->item(row, column);
        return item ? item->text() : QString();
    }

    // Looks up the child of type T with object name `name` anywhere below the main window. A
    // missing child ends the run with its name.
    template <typename T>
    T* Child(const char* name) {
        T* child = window_->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) qFatal("no child %s", name);
        return child;
    }

    // Owns the test's folder. Resetting it deletes the folder and everything in it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Held in a field, not recomputed, so that one test can point the window at a settings path
    // outside the usual place.
    QString settings_path_;
    // Every path given to MakeReadOnly, kept even when it had no effect, so that cleanup can make
    // it writable again and the folder can be removed.
    QStringList read_only_paths_;
    // Reset before a new window is built, so two windows never use one settings file at the same
    // time.
    std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::initTestCase() {
    // Keeps the fallback settings folder away from the real user's folder.
    QStandardPaths::setTestModeEnabled(true);
}

// A new folder for each test, which holds the settings file and every table the test writes.
void MainWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Stops the test when no temporary folder can be made, before any path inside it is used.
    QVERIFY(dir_->isValid());
    settings_path_ = dir_->filePath(QStringLiteral("settings.ini"));
    // Builds the window with no command-line file; tests that need one build another through
    // ShowNewWindow.
    ShowNewWindow();
}

void MainWindowTest::cleanup() {
    // The window goes first, so anything it writes while being destroyed still finds its folder.
    window_.reset();
    // Writable again, so that the folder can be removed.
    for (const QString& path : std::exchange(read_only_paths_, {})) {
        // Clears the immutable flag that MakeReadOnly may have set. The exit code is ignored,
        // since chattr may be missing or the flag may never have been set.
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        // Gives the owner read, write and execute, so a folder can be entered and emptied again as
        // well as a file rewritten.
        QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Deletes the folder with the settings file and every table of the test.
    dir_.reset();
    // WindowsEncodingRoundTrip sets a Japanese default locale. Restoring the system locale here
    // keeps that from reaching the tests after it.
    QLocale::setDefault(QLocale::system());
}

void MainWindowTest::ShowNewWindow(const QStringList& arguments) {
    // The old window is destroyed before the new one is built, so its settings are written before
    // the new window reads them.
    window_.reset();
    // Reads the settings path at this moment, so a test that changed settings_path_ beforehand
    // gets its own path.
    window_ = std::make_unique<MainWindow>(SettingsPath(), arguments);
    window_->show();
    // Waits until the window is exposed, so title and layout checks see the window as shown on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The command-line file is loaded once the event loop runs.
    QCoreApplication::sendPostedEvents(window_.get(), QEvent::MetaCall);
}

QString MainWindowTest::WriteFile(const QString& name, const QByteArray& bytes) const {
    // dir_ gives an absolute path inside the test's folder for names with or without a subfolder.
    const QString path = dir_->filePath(name);
    QFile file(path);
    // Checks that every byte was written as well as that the file opened, so a short write also
    // ends the run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write");
    return path;
}

QByteArray MainWindowTest::ReadFile(const QString& path) const {
    QFile file(path);
    // Any unreadable file ends the run, so callers compare bytes without checking for errors.
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read");
    return file.readAll();
}

void MainWindowTest::Drop(const QStringList& paths) {
    // The drop carries file URLs, as a file manager sends them, built from local paths.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    // Qt delivers a drop to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The entry event must be accepted first, or the main window is not offered the drop.
    QApplication::sendEvent(window_.get(), &enter);
    // The drop lands at the same point as the entry, with the same copy action and data.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent directly, so the window has handled the drop before the next line of the test runs.
    QApplication::sendEvent(window_.get(), &drop);
}

// The grid shows the raw lines cut at commas, without reading the table, and sizes its columns.
void MainWindowTest::LoadingFillsTheGrid() {
    // Longer than any column may grow, so the width cap can be checked below.
    const QByteArray long_text(300, 'w');
    // Four lines, which mix CR LF and LF endings, contain an empty line and a quoted field, and
    // end with a trailing comma.
    const QString path =
        WriteFile(QStringLiteral("table.csv"), "a,b,c\r\n\"x,y\"\n\nend," + long_text + ",\n");
    window_->LoadDataFile(path);

    // Four lines and six empty rows; one empty column right of the widest line.
    QCOMPARE(Grid()->rowCount(), 10);
    QCOMPARE(Grid()->columnCount(), 4);
    QCOMPARE(Cell(0, 0), "a");
    QCOMPARE(Cell(0, 2), "c");
    // Quotes are not treated as quoting: "x,y" splits at its comma into "\"x" and "y\"".
    QCOMPARE(Cell(1, 0), "\"x");
    QCOMPARE(Cell(1, 1), "y\"");
    // The empty third line stays a row of its own.
    QCOMPARE(Cell(2, 0), "");
    QCOMPARE(Cell(3, 0), "end");
    QCOMPARE(Cell(3, 2), "");
    // The 300-character cell would need a far wider column, but the column stops at 200.
    QCOMPARE(Grid()->columnWidth(1), 200);
    // The empty column on the right keeps a narrow fixed width of 18.
    QCOMPARE(Grid()->columnWidth(3), 18);
    QCOMPARE(Child<QLineEdit>("fileNameEdit")->text(), path);
    // The caption names only the file, not its folder.
    QCOMPARE(Title(), kCaption + " - table.csv");
}

// Two tables that both give four phases. Only the temperature-dependent one may use a temperature
// axis.
void MainWindowTest::NextReadsTheTableAndBackFreesTheModel_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("temperature_axis_choice");
    QTest::newRow("constant temperature") << kWorkedExample << false;
    QTest::newRow("temperature-dependent data")
        << QStringLiteral(MOLVEX_EXAMPLES_DIR "/fe-o-t.csv") << true;
}

// Next reads the grid into a model and shows the axis page. Back goes to the first page and drops
// the model.
void MainWindowTest::NextReadsTheTableAndBackFreesTheModel() {
    QFETCH(QString, file);
    QFETCH(bool, temperature_axis_choice);
    window_->LoadDataFile(file);

    // Next reads whatever the grid holds, in the encoding chosen.
    Click("nextButton");
    QCOMPARE(Page(), 1);
    QVERIFY(window_->Model() != nullptr);
    QCOMPARE(window_->Model()->Dimension(), 2);
    QCOMPARE(window_->Model()->Phases().size(), std::size_t{4});
    auto* temperature_axis = Child<molvex::RadioGroup>("temperatureAxisGroup");
    // The temperature axis always starts at its first item, "None" in English, whatever the table.
    QCOMPARE(temperature_axis->CurrentIndex(), 0);
    // Constant-temperature data leave the choice disabled.
    QCOMPARE(temperature_axis->isEnabled(), temperature_axis_choice);
    QVERIFY(Child<QPushButton>("backButton")->isEnabled());

    Click("backButton");
    QCOMPARE(Page(), 0);
    // Back from the axis page frees the model, so the next Next reads the grid again.
    QVERIFY(window_->Model() == nullptr);
    QVERIFY(Child<QPushButton>("nextButton")->isEnabled());
    // The first page has nowhere to go back to.
    QVERIFY(!Child<QPushButton>("backButton")->isEnabled());
}

// Leaving the controller page closes the diagram window, so the user is asked first. Both ways of
// leaving ask the same question.
void MainWindowTest::ControllerPageAsksBeforeGoingBack() {
    window_->LoadDataFile(kWorkedExample);
    Click("nextButton");
    // Recorded so that, after going back, the test can check that the same model object is kept.
    const molvex::SystemModel* model = window_->Model();
    // Turns on the debug category, since the messages below are only logged with it on.
    QLoggingCategory::setFilterRules(QStringLiteral("molvex.debug=true"));
    // QTest fails the test if an expected message never arrives, so this also checks that the page
    // logs on being shown.
    QTest::ignoreMessage(QtDebugMsg, "Controller page shown.");
    Click("nextButton");
    QCOMPARE(Page(), 2);
    // The controller page is the last page, so Next is disabled there.
    QVERIFY(!Child<QPushButton>("nextButton")->isEnabled());
    molvex::DiagramWindow* diagram = DiagramWindow();
    QVERIFY(diagram->isVisible());
    // The diagram is drawn as soon as the page opens, before any setting is touched.
    QVERIFY(diagram->View()->HasDiagram());
    QTest::ignoreMessage(QtDebugMsg, "Phase settings tab shown.");
    // Tab index 1 is the phase settings tab, which logs its own message when shown.
    Child<QTabWidget>("controllerTabs")->setCurrentIndex(1);
    // Turns debug output off again, so later tests do not log and are not affected.
    QLoggingCategory::setFilterRules(QString());

    const QStringList going_back{"Close the diagram window and go back to the axis setting page?"};
    {
        // The question is answered No while this block runs, and the answer keeps the controller
        // page open.
        ScriptedPrompts no{QMessageBox::No};
        Click("backButton");
        QCOMPARE(no.Texts(), going_back);
        QCOMPARE(no.Kinds(), QList<Prompted>{Prompted::YesNo});
        // No keeps everything: the page, and the diagram window shown beside it.
        QCOMPARE(Page(), 2);
        QVERIFY(diagram->isVisible());
    }
    {
        // Closing the diagram window asks the same question.
        ScriptedPrompts no{QMessageBox::No};
        // The close is refused on No, so the diagram window stays visible.
        diagram->close();
        QCOMPARE(no.Texts(), going_back);
        QCOMPARE(Page(), 2);
        QVERIFY(diagram->isVisible());
    }
    {
        // Yes leaves the controller page and closes the diagram window.
        ScriptedPrompts yes{QMessageBox::Yes};
        Click("backButton");
        QCOMPARE(yes.Texts(), going_back);
    }
    // The diagram window is hidden but not destroyed, since the same object can still be checked
    // here.
    QVERIFY(!diagram->isVisible());
    // The model is kept: Next goes on with it rather than reading the grid again.
    QCOMPARE(Page(), 1);
    QCOMPARE(window_->Model(), model);
    QVERIFY(Child<QPushButton>("nextButton")->isEnabled());
    // Back stays enabled on the axis page, since the first page is still behind it.
    QVERIFY(Child<QPushButton>("backButton")->isEnabled());
}

// Each row is a table the reader refuses. Positions in its message count lines and fields from 1.
void MainWindowTest::BrokenTableShowsTheReadersMessageAndStays_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Prompted>("kind");
    // The table has a temperature but no Phase line, so the reader finds no phase data.
    QTest::newRow("no phase") << QByteArray("Dimension,2\nT,300\n") << "No phase data found."
                              << Prompted::Warning;
    QTest::newRow("newer version")
        << QByteArray("Version,3.5\nPhase,A,1,0,0\n")
        << "Newer version of Molvex is required for reading this file.\nLine 1, field 2"
        << Prompted::Warning;
    QTest::newRow("not a number") << QByteArray("Dimension,2\nT,300\nPhase,A,1,0, abc \n")
                                  << "\"abc\" is an invalid float\nLine 3, field 5"
                                  << Prompted::Error;
}

// A table the reader refuses leaves the window on the first page with no model. Only the reader's
// message box is shown.
void MainWindowTest::BrokenTableShowsTheReadersMessageAndStays() {
    QFETCH(QByteArray, table);
    QFETCH(QString, message);
    QFETCH(Prompted, kind);
    window_->LoadDataFile(WriteFile(QStringLiteral("broken.csv"), table));

    ScriptedPrompts prompts;
    Click("nextButton");
    // Exactly one box is shown, with the reader's own text.
    QCOMPARE(prompts.Texts(), QStringList{message});
    QCOMPARE(prompts.Kinds(), QList<Prompted>{kind});
    QCOMPARE(Page(), 0);
    QVERIFY(window_->Model() == nullptr);
    // Back stays disabled, since the window never left the first page.
    QVERIFY(!Child<QPushButton>("backButton")->isEnabled());
}

// A UTF-16 table, read however the combo box says, and a code-page table read as UTF-8 or as
// Windows.
void MainWindowTest::ReaderMessagesHintAtTheEncoding_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<bool>("windows_encoding");
    QTest::addColumn<QString>("message");
    // The hint shown for any UTF-16 table, whichever encoding is chosen.
    const QString utf16_hint = QStringLiteral(
        "The table seems to be UTF-16 text, which Molvex does not read. Save it as UTF-8, or in "
        "the Windows code page, and open it again.");
    // With CR LF endings, as a Windows program writes them, before the conversion to UTF-16.
    const QByteArray table("Dimension,2\r\nT,300\r\nPhase,A,1,0,-5\r\n");
    const QString utf16_message =
        QStringLiteral("\"3?0?0\" is an invalid float\nLine 2, field 2\n");
    QTest::newRow("UTF-16 with its mark")
        << Utf16(table, true) << false << utf16_message + utf16_hint;
    QTest::newRow("UTF-16 without a mark")
        << Utf16(table, false) << false << utf16_message + utf16_hint;
    // Choosing "Windows" does not hide the UTF-16 hint. The table is UTF-16 either way.
    QTest::newRow("UTF-16 shown as Windows")
        << Utf16(table, true) << true << utf16_message + utf16_hint;
    const QByteArray cp1252("Dimension,2\nT,300\nDiagramName,Caf\xE9\nPhase,A,1,0, abc \n");
    const QString not_a_number = QStringLiteral("\"abc\" is an invalid float\nLine 4, field 5");
    QTest::newRow("Windows code page shown as UTF-8")
        << cp1252 << false
        << not_a_number + QStringLiteral(
                              "\nThe table is not UTF-8 text (line 3). For a table "
                              "written in the Windows code page, choose \"Windows\" as "
                              "its encoding.");
    // Read as Windows, the same bytes give no UTF-8 hint, only the reader's message.
    QTest::newRow("Windows code page shown as Windows") << cp1252 << true << not_a_number;
}

// A table in another encoding than the one it is read in: the reader's
// message says what it met, the hint under it why.
void MainWindowTest::ReaderMessagesHintAtTheEncoding() {
    QFETCH(QByteArray, table);
    QFETCH(bool, windows_encoding);
    QFETCH(QString, message);
    window_->LoadDataFile(WriteFile(QStringLiteral("encoded.csv"), table));
    // Index 1 of the encoding box is "Windows", and index 0 is UTF-8.
    if (windows_encoding) Child<QComboBox>("encodingCombo")->setCurrentIndex(1);

    ScriptedPrompts prompts;
    Click("nextButton");
    QCOMPARE(prompts.Texts(), QStringList{message});
    // Whatever the encoding, the window stays on the first page.
    QCOMPARE(Page(), 0);
}

// A table the reader reads with a warning: the box shows the warning with
// its place on the lines below, and the axis page follows.
void MainWindowTest::WarningsOfTheReaderAreShownAndTheTableIsRead() {
    window_->LoadDataFile(WriteFile(QStringLiteral("warned.csv"),
                                    "Dimension,2\nT,300\nAxisType,kJ,kJ\nLowerLimit,-1,-1\n"
                                    "UpperLimit,1,1\nPhase,A,1,0,-5\nPhase,A,0,1,-5\n"));
    ScriptedPrompts prompts;
    Click("nextButton");
    QCOMPARE(prompts.Texts(),
             QStringList{"Phase names occur more than once; each row is read as a phase of its "
                         "own:\n\"A\": lines 6, 7"});
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Warning});
    // Unlike an error, the warning does not stop the reader: the axis page follows.
    QCOMPARE(Page(), 1);
    QVERIFY(window_->Model() != nullptr);
    // Two phases, one for each row named "A".
    QCOMPARE(window_->Model()->Phases().size(), std::size_t{2});
}

// Closing the main window asks before quitting. No keeps the page and its model, and Yes closes.
void MainWindowTest::NoToQuitKeepsTheProgramRunning() {
    window_->LoadDataFile(kWorkedExample);
    Click("nextButton");
    {
        ScriptedPrompts no{QMessageBox::No};
        // close() returns false when the close was refused.
        QVERIFY(!window_->close());
        QCOMPARE(no.Texts(), QStringList{"Quit Molvex?"});
        QCOMPARE(no.Kinds(), QList<Prompted>{Prompted::YesNo});
    }
    QVERIFY(window_->isVisible());
    // The axis page and its model survive the refused quit.
    QCOMPARE(Page(), 1);
    QVERIFY(window_->Model() != nullptr);

    ScriptedPrompts yes{QMessageBox::Yes};
    // Yes lets the close through, so close() returns true.
    QVERIFY(window_->close());
}

// Extensions are compared without regard to case. ".CSV" and ".Txt" are both taken.
void MainWindowTest::DroppedFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("capital CSV") << "DATA.CSV" << true;
    QTest::newRow("txt") << "notes.Txt" << true;
    // Refused with a message (UnopenableFileIsNamedWithItsReason).
    QTest::newRow("other extension") << "data.dat" << false;
}

// Two files are dropped. Only the first is loaded, and the second does not change the grid and
// raises no box.
void MainWindowTest::DroppedFile() {
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    // The first file holds one line, "Phase,A", so a loaded file shows "A" in column 1.
    const QString first = WriteFile(name, "Phase,A\n");
    const QString second = WriteFile(QStringLiteral("second.csv"), "Phase,B\n");

    ScriptedPrompts prompts;
    Drop({first, second});
    // A refused file leaves the file name box empty, as it was in the new window.
    QCOMPARE(Child<QLineEdit>("fileNameEdit")->text(), loaded ? first : QString());
    QCOMPARE(Cell(0, 1), loaded ? "A" : "");
    // A loaded file shows no box. A refused one shows one error.
    QCOMPARE(prompts.Kinds(), loaded ? QList<Prompted>{} : QList<Prompted>{Prompted::Error});
}

// Dropping a file on the axis page would replace the table under the model. The window refuses it
// with an information box instead.
void MainWindowTest::DropOnTheAxisPageIsRefused() {
    window_->LoadDataFile(kWorkedExample);
    Click("nextButton");
    const QString dropped = WriteFile(QStringLiteral("DATA.CSV"), "Phase,A\n");

    ScriptedPrompts prompts;
    Drop({dropped});
    // The box tells the user to go back to the first page.
    QCOMPARE(prompts.Texts(), QStringList{"Please go back to the first page and do this again."});
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Information});
    // Neither the page nor the loaded file changes.
    QCOMPARE(Page(), 1);
    QCOMPARE(Child<QLineEdit>("fileNameEdit")->text(), kWorkedExample);
}

// The first argument is the file. The same extension rule as for drops applies.
void MainWindowTest::CommandLineFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("TXT in capitals") << "TABLE.TXT" << true;
    // Qt's own placeholder for the unsaved-edits mark, in a file name.
    QTest::newRow("name with the mark's placeholder") << "TABLE[*].csv" << true;
    // Refused with a message (UnopenableFileIsNamedWithItsReason).
    QTest::newRow("other extension") << "table.dat" << false;
}

// A second argument is given, but only the first is used. The second is not opened, and no box is
// shown for it.
void MainWindowTest::CommandLineFile() {
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    const QString path = WriteFile(name, "Phase,A\n");
    ScriptedPrompts prompts;
    ShowNewWindow({path, QStringLiteral("ignored.csv")});
    QCOMPARE(Child<QLineEdit>("fileNameEdit")->text(), loaded ? path : QString());
    // The title bar shows the name as written, with Qt's placeholder in it, not as a modified
    // mark.
    QCOMPARE(Title(), loaded ? kCaption + " - " + name : kCaption);
    QCOMPARE(prompts.Kinds(), loaded ? QList<Prompted>{} : QList<Prompted>{Prompted::Error});
}

namespace {

// The ways a file reaches the window.
enum class Route { CommandLine, Drop, OpenButton };

}  // namespace

// Every unopenable file by each route that can name it. Route is stored as an int, since the enum
// has no meta-type.
void MainWindowTest::UnopenableFileIsNamedWithItsReason_data() {
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // An extension other than .csv, .txt or .json is refused before the file is read.
    const QString unknown = QStringLiteral(
        "cannot be opened.\nMolvex opens data files ending in .csv, .txt or .json only.");
    // The system's own text for a missing file, in the local 8-bit encoding.
    const QString missing =
        QStringLiteral("cannot be read.\n") + QString::fromLocal8Bit(std::strerror(ENOENT));
    // The system's text for a folder that is read as a file.
    const QString folder =
        QStringLiteral("cannot be read.\n") + QString::fromLocal8Bit(std::strerror(EISDIR));
    const struct {
        const char* what;
        const char* name;  // a name ending in '/' is made a folder
        QString message;
    } files[] = {{"unknown extension", "data.dat", unknown},
                 {"missing file", "missing.csv", missing},
                 {"folder", "tables/", folder},
                 {"folder named as a data file", "folder.csv/", folder}};
    const struct {
        const char* what;
        Route route;
    } routes[] = {{"command line", Route::CommandLine}, {"drop", Route::Drop}};
    // Two routes times four files give eight rows. The Open button row below makes nine.
    for (const auto& route : routes) {
        for (const auto& file : files) {
            QTest::addRow("%s, %s", route.what, file.what)
                << static_cast<int>(route.route) << file.name << file.message;
        }
    }
    // The Open dialog returns existing files only; "All files" lets any through.
    QTest::newRow("Open button, unknown extension")
        << static_cast<int>(Route::OpenButton) << "data.dat" << unknown;
}

// Whatever the route and the file, one box names the path and the reason. The grid, its edits and
// the caption are left as they were.
void MainWindowTest::UnopenableFileIsNamedWithItsReason() {
    QFETCH(int, route);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QString path = dir_->filePath(name);
    // A folder row creates the folder, then drops the trailing slash so that the path names the
    // folder as a user would.
    if (name.endsWith('/')) {
        QVERIFY(QDir().mkpath(path));
        path.chop(1);
    } else if (!name.startsWith(QStringLiteral("missing"))) {
        WriteFile(name, "Phase,A\n");
    }

    // The grid holds an edited table, which must stay as it is, unasked.
    if (static_cast<Route>(route) != Route::CommandLine) {
        QVERIFY(window_->LoadDataFile(kWorkedExample));
        // This edit must not raise the question about saving: the file is refused before any
        // question comes.
        Grid()->item(0, 0)->setText(QStringLiteral("edited"));
    }
    ScriptedPrompts prompts;
    QList<Prompted> kinds{Prompted::Error};
    // The Open button asks for a file first; the answer is the path. Then comes the error, so the
    // file question comes first in the kinds.
    if (static_cast<Route>(route) == Route::OpenButton) {
        prompts.SetNextAnswer(ChosenFile{path});
        kinds.prepend(Prompted::FileName);
    }
    switch (static_cast<Route>(route)) {
        case Route::CommandLine: ShowNewWindow({path}); break;
        case Route::Drop: Drop({path}); break;
        case Route::OpenButton: Click("openButton"); break;
    }

    // Messages holds this one text even on the Open button row, where Kinds also lists the file
    // question.
    QCOMPARE(prompts.Messages(), QStringList{"The file \"" + path + "\" " + message});
    QCOMPARE(prompts.Kinds(), kinds);
    if (static_cast<Route>(route) == Route::OpenButton) {
        // Existing data files, looked for beside the file in the grid.
        const molvex::FileQuestion& asked = prompts.Asked().first().File;
        QCOMPARE(asked.Access, molvex::FileAccess::Open);
        QCOMPARE(asked.Title, QStringLiteral("Open"));
        // The dialog starts in the folder of the file in the grid.
        QCOMPARE(asked.Folder, QFileInfo(kWorkedExample).path());
        // Three filters. "All files" is what lets data.dat through to be refused by the window.
        QCOMPARE(asked.Filters, (QStringList{"Data files (*.csv; *.txt) (*.csv *.txt)",
                                             "Computed entries (*.json; *.csv) (*.json *.csv)",
                                             "All files (*.*) (*)"}));
    }
    if (static_cast<Route>(route) == Route::CommandLine) {
        // A new window whose command-line file was refused shows no file, a plain caption and an
        // empty grid.
        QCOMPARE(FileName(), QString());
        QCOMPARE(Title(), kCaption);
        QCOMPARE(Cell(0, 0), QString());
    } else {
        QCOMPARE(FileName(), kWorkedExample);
        // The "*" shows that the edit is still unsaved after the refusal.
        QCOMPARE(Title(), kCaption + " - fe-o-worked.csv*");
        QCOMPARE(Cell(0, 0), "edited");
        QVERIFY(window_->HasUnsavedEdits());
    }
}

namespace {

// What the user did to the grid before opening another file.
enum class Edit { None, Cell, EmptyCellLeftEmpty, MovedRow, CellThenSaved };

}  // namespace

// For each kind of edit, whether dropping another file asks to save, and what happens after each
// answer.
void MainWindowTest::UnsavedEditsAreOfferedForSavingFirst_data() {
    QTest::addColumn<int>("edit");
    // NoButton marks rows where nothing must be asked.
    QTest::addColumn<QMessageBox::StandardButton>("answer");  // NoButton: not asked
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QByteArray>("saved");  // what the first file then holds; empty: untouched
    const auto row = [](const char* what, Edit edit, QMessageBox::StandardButton answer,
                        bool loaded, const char* saved) {
        // The Edit enum goes in as an int, since it has no meta-type.
        QTest::newRow(what) << static_cast<int>(edit) << answer << loaded << QByteArray(saved);
    };
    row("no edits", Edit::None, QMessageBox::NoButton, true, "");
    // The editor opened and closed on an empty cell gives a cell item but no edit.
    row("editor on an empty cell left empty", Edit::EmptyCellLeftEmpty, QMessageBox::NoButton, true,
        "");
    // After the Save, the title loses its "*", and dropping the other file asks nothing.
    row("edits saved already", Edit::CellThenSaved, QMessageBox::NoButton, true,
        "\r\nfirst,edited,\r\n");
    row("edited cell, Cancel", Edit::Cell, QMessageBox::Cancel, false, "");
    row("edited cell, Discard", Edit::Cell, QMessageBox::Discard, true, "");
    row("edited cell, Save", Edit::Cell, QMessageBox::Save, true, "\r\nfirst,edited,\r\n");
    row("moved row, Cancel", Edit::MovedRow, QMessageBox::Cancel, false, "");
    // The fixed row ",," has three columns, and the rows follow in the order shown: second, then
    // first.
    row("moved row, Save", Edit::MovedRow, QMessageBox::Save, true,
        ",,\r\nsecond,2,\r\nfirst,1,\r\n");
}

void MainWindowTest::UnsavedEditsAreOfferedForSavingFirst() {
    QFETCH(int, edit);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, loaded);
    QFETCH(QByteArray, saved);
    // Two lines, so grid row 0 is "first,1" and row 1 is "second,2".
    const QByteArray original = "first,1\nsecond,2\n";
    const QString first = WriteFile(QStringLiteral("first.csv"), original);
    const QString other = WriteFile(QStringLiteral("other.csv"), "Phase,B\n");
    // A freshly loaded file has nothing unsaved.
    QVERIFY(window_->LoadDataFile(first));
    QVERIFY(!window_->HasUnsavedEdits());

    switch (static_cast<Edit>(edit)) {
        case Edit::None: break;
        case Edit::Cell:
        // Column 1 of row 0 is the "1" of "first,1".
        case Edit::CellThenSaved: Grid()->item(0, 1)->setText(QStringLiteral("edited")); break;
        case Edit::EmptyCellLeftEmpty:
            // Goes through the model as the cell editor does. Row 4 had no item until now.
            Grid()->model()->setData(Grid()->model()->index(4, 1), QString());
            // The item now exists, and the check above shows it is not taken as an edit.
            QVERIFY(Grid()->item(4, 1) != nullptr);
            break;
        // Moves row 1 on screen to the top. Logical rows keep their index, and the move alone
        // counts as an edit.
        case Edit::MovedRow: Grid()->verticalHeader()->moveSection(1, 0); break;
    }
    const bool asked = answer != QMessageBox::NoButton;
    // The edit shows as "*" until the Save clears it.
    if (static_cast<Edit>(edit) == Edit::CellThenSaved) {
        QCOMPARE(Title(), kCaption + " - first.csv*");
        QVERIFY(window_->SaveDataFile(first));
    }
    // The title bar marks the edits the question is about.
    QCOMPARE(Title(), kCaption + (asked ? " - first.csv*" : " - first.csv"));
    // The window's own flag agrees with the title's mark.
    QCOMPARE(window_->HasUnsavedEdits(), asked);

    ScriptedPrompts prompts;
    // Only the rows that expect a question get an answer.
    if (asked) prompts.SetNextAnswer(answer);
    // Dropping the other file is the way another file is opened here.
    Drop({other});
    if (asked) {
        QCOMPARE(prompts.Texts(),
                 QStringList{"Save the changes to \"first.csv\" before opening \"other.csv\"?"});
        QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::SaveDiscardCancel});
    } else {
        QVERIFY(prompts.Asked().isEmpty());
    }

    if (saved.isEmpty()) {
        QCOMPARE(ReadFile(first), original);
    } else {
        // The saved file also holds the fixed row and the empty rows. QVERIFY2 prints the whole
        // file when the check fails.
        QVERIFY2(ReadFile(first).contains(saved), ReadFile(first).constData());
    }
    if (loaded) {
        QCOMPARE(FileName(), other);
        QCOMPARE(Cell(0, 1), "B");
        QCOMPARE(Title(), kCaption + " - other.csv");
        // The new file starts without edits, whatever was answered about the old one.
        QVERIFY(!window_->HasUnsavedEdits());
    } else {
        // Cancel: the grid, its edits and its mark stay.
        QCOMPARE(FileName(), first);
        QCOMPARE(Title(), kCaption + " - first.csv*");
        QVERIFY(window_->HasUnsavedEdits());
        // The edited cell keeps its text after Cancel.
        if (static_cast<Edit>(edit) == Edit::Cell) QCOMPARE(Cell(0, 1), "edited");
        // The moved row stays moved: visual position 0 still shows logical row 1.
        if (static_cast<Edit>(edit) == Edit::MovedRow)
            QCOMPARE(Grid()->verticalHeader()->logicalIndex(0), 1);
    }
}

// Each answer to the question asked when quitting with unsaved edits.
void MainWindowTest::QuittingWithUnsavedEditsOffersToSaveThem_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // Cancel keeps the window open and writes nothing.
    QTest::newRow("Cancel") << QMessageBox::Cancel << false << false;
    // Discard closes without writing.
    QTest::newRow("Discard") << QMessageBox::Discard << true << false;
    QTest::newRow("Save") << QMessageBox::Save << true << true;
}

// An edited grid, then close, then the answer. The checks cover the file and the unsaved mark.
void MainWindowTest::QuittingWithUnsavedEditsOffersToSaveThem() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    const QByteArray original = "first,1\n";
    const QString first = WriteFile(QStringLiteral("first.csv"), original);
    QVERIFY(window_->LoadDataFile(first));
    Grid()->item(0, 1)->setText(QStringLiteral("edited"));

    {
        // The edits' question replaces "Quit Molvex?": one question, not two.
        ScriptedPrompts prompts{answer};
        // close() reports whether the window let itself be closed.
        QCOMPARE(window_->close(), closed);
        QCOMPARE(prompts.Texts(),
                 QStringList{"Save the changes to \"first.csv\" before quitting?"});
        QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::SaveDiscardCancel});
    }
    // Only Save writes the edited line to the file.
    QCOMPARE(ReadFile(first).contains("first,edited"), saved);
    // Without Save, the file keeps its bytes exactly.
    if (!saved) QCOMPARE(ReadFile(first), original);
    // After Discard the window is closed, yet its edits still count as unsaved.
    QCOMPARE(window_->HasUnsavedEdits(), !saved);
    // After Cancel the window is still open, so it is closed with Discard to end the test without
    // another question.
    if (!closed) {
        ScriptedPrompts discard{QMessageBox::Discard};
        QVERIFY(window_->close());
    }
}

// Saving before another file is opened can need a name, can fail, or can write the very file about
// to be opened.
void MainWindowTest::SavingBeforeOpeningWritesTheEditsFirst_data() {
    QTest::addColumn<bool>("typed_from_scratch");  // no file loaded: Save asks for a name
    QTest::addColumn<QString>("save_as");          // the save dialog's answer; empty: Cancel
    QTest::addColumn<bool>("folder_gone");         // the loaded file's folder was removed
    QTest::addColumn<bool>("same_file");           // the file being edited is opened again
    QTest::addColumn<bool>("loaded");
    // The grid is typed into without a file; the save dialog is answered with "typed.csv", and the
    // other file opens.
    QTest::newRow("typed from scratch, named in the save dialog")
        << true << "typed.csv" << false << false << true;
    // Cancel in the save dialog stops the opening.
    QTest::newRow("typed from scratch, save dialog cancelled")
        << true << "" << false << false << false;
    // The folder is removed, so the save fails and the opening stops.
    QTest::newRow("file cannot be written") << false << "" << true << false << false;
    // The edited file is saved and then opened again.
    QTest::newRow("same file opened again") << false << "" << false << true << true;
}

// Save is always the answer to the first question. What follows depends on the row.
void MainWindowTest::SavingBeforeOpeningWritesTheEditsFirst() {
    QFETCH(bool, typed_from_scratch);
    QFETCH(QString, save_as);
    QFETCH(bool, folder_gone);
    QFETCH(bool, same_file);
    QFETCH(bool, loaded);
    // The folder that the "file cannot be written" row removes again.
    QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("tables"))));
    const QString first = WriteFile(QStringLiteral("tables/first.csv"), "first,1\n");
    const QString other = WriteFile(QStringLiteral("other.csv"), "Phase,B\n");
    // Without a file, the grid starts empty and the edit below is typed into it.
    if (!typed_from_scratch) QVERIFY(window_->LoadDataFile(first));
    // Goes through the model as the cell editor does, so the row need not have an item yet.
    Grid()->model()->setData(Grid()->model()->index(0, 1), QStringLiteral("edited"));
    QVERIFY(window_->HasUnsavedEdits());
    // The loaded file's folder is removed, so saving its path fails.
    if (folder_gone) QVERIFY(QDir(dir_->filePath(QStringLiteral("tables"))).removeRecursively());

    // The first answer, Save, goes to the question about the edits.
    ScriptedPrompts prompts{QMessageBox::Save};
    if (typed_from_scratch) {
        // A second answer, for the save dialog that a grid without a file brings up.
        prompts.SetNextAnswer(save_as.isEmpty() ? ScriptedPrompts::Answer(QMessageBox::Cancel)
                                                : ChosenFile{dir_->filePath(save_as)});
    }
    const QString opened = same_file ? first : other;
    // LoadDataFile reports whether the new file was loaded. It is false when the save dialog is
    // cancelled or the save fails.
    QCOMPARE(window_->LoadDataFile(opened), loaded);
    if (typed_from_scratch) {
        // No file to offer: the name is the user's to give.
        QCOMPARE(prompts.Kinds().mid(0, 2),
                 (QList<Prompted>{Prompted::SaveDiscardCancel, Prompted::FileName}));
        // A grid without a file offers no name, and .csv is added when none is typed.
        QCOMPARE(prompts.Asked()[1].File.OfferedName, QString());
        QCOMPARE(prompts.Asked()[1].File.DefaultSuffix, QStringLiteral("csv"));
    }
    QVERIFY(!prompts.Messages().isEmpty());
    // The question names the edited file, or speaks of the grid when there is none.
    QCOMPARE(prompts.Messages().first(),
             typed_from_scratch
                 ? QString("Save the table in the grid before opening \"%1\"?")
                       .arg(QFileInfo(opened).fileName())
                 : QString("Save the changes to \"first.csv\" before opening \"%1\"?")
                       .arg(QFileInfo(opened).fileName()));
    if (folder_gone) {
        // A failed save ends with an error box, and the opening is abandoned.
        QCOMPARE(prompts.Kinds().last(), Prompted::Error);
        QVERIFY(prompts.Messages().last().contains("cannot be written"));
    }

    if (loaded) {
        QCOMPARE(FileName(), opened);
        QVERIFY(!window_->HasUnsavedEdits());
        // The saved edits are in the file, and the file opened again shows
        // them (below the line of commas that saving adds for the fixed row).
        if (!save_as.isEmpty()) QVERIFY(ReadFile(dir_->filePath(save_as)).contains("\r\n,edited,"));
        // The grid reloaded from the saved file starts with the fixed row, so the edited line is
        // grid row 1.
        if (same_file) {
            QCOMPARE(Cell(1, 1), "edited");
        } else {
            QCOMPARE(Cell(0, 1), "B");
        }
    } else {
        // Nothing was opened: the grid keeps its file, or lack of one, and its edit.
        QCOMPARE(FileName(), typed_from_scratch ? QString() : first);
        QCOMPARE(Cell(0, 1), "edited");
        QVERIFY(window_->HasUnsavedEdits());
    }
}

// The encoding box decodes the loaded bytes again without reading the file. Saving keeps the bytes
// of cells the user did not type.
void MainWindowTest::WindowsEncodingRoundTrip() {
    // With the Japanese locale set, "Windows" decodes the bytes below as the name given in the
    // comment above.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // "DiagramName,鉄の系" with the name in CP932, as a Japanese Windows
    // program writes it.
    const QByteArray table = "DiagramName,\x93\x53\x82\xcc\x8c\x6e\r\nPhase,A,1,0,0\r\n";
    const QString path = WriteFile(QStringLiteral("cp932.csv"), table);
    window_->LoadDataFile(path);
    // The cell as UTF-8 makes of those bytes, kept to compare against after switching back.
    const QString as_loaded = Cell(0, 1);
    auto* encoding = Child<QComboBox>("encodingCombo");

    // Choosing "Windows" decodes the same bytes again.
    encoding->setCurrentIndex(1);
    QCOMPARE(Cell(0, 1), QString::fromUtf8("鉄の系"));
    // Back to UTF-8 restores the first text exactly, so nothing was lost in between.
    encoding->setCurrentIndex(0);
    QCOMPARE(Cell(0, 1), as_loaded);

    // Saved without a conversion, the bytes are the file's own.
    const QString saved = dir_->filePath(QStringLiteral("saved.csv"));
    QVERIFY(window_->SaveDataFile(saved));
    // The CR LF before the line ends the fixed row, and the comma after it is the grid's empty
    // column.
    QVERIFY(ReadFile(saved).contains("\r\nDiagramName,\x93\x53\x82\xcc\x8c\x6e,"));

    // Typed in while "Windows" is shown, a cell is saved in the code page.
    encoding->setCurrentIndex(1);
    // Row 1 is the Phase line; column 1 replaces its phase name.
    Grid()->item(1, 1)->setText(QString::fromUtf8("相"));
    QVERIFY(window_->SaveDataFile(saved));
    // The typed name is written in the code page, and the rest of the line keeps its bytes.
    QVERIFY(ReadFile(saved).contains("\r\nPhase,\x91\x8a,1,"));

    // Every load starts again in UTF-8.
    window_->LoadDataFile(path);
    // A load sets the encoding box back to UTF-8, whatever it showed before.
    QCOMPARE(encoding->currentIndex(), 0);
    // The reloaded cell reads as it did at the first load, since the file was never changed.
    QCOMPARE(Cell(0, 1), as_loaded);
}

// A saved table has the fixed row on top, six empty rows below, and each line padded to the grid's
// width. Read again, it gives the same model.
void MainWindowTest::SaveThenReloadReadsTheSameTable() {
    window_->LoadDataFile(kWorkedExample);
    // The grid's column count, which includes the empty column on the right.
    const int columns = Grid()->columnCount();
    const QString saved = dir_->filePath(QStringLiteral("saved.csv"));
    QVERIFY(window_->SaveDataFile(saved));
    QCOMPARE(Child<QLineEdit>("fileNameEdit")->text(), saved);
    QCOMPARE(Title(), kCaption + " - saved.csv");

    QList<QByteArray> lines = ReadFile(saved).split('\n');
    // The file ends with a line break, so the split leaves one empty piece after the last line.
    QCOMPARE(lines.takeLast(), QByteArray());  // every line ends with CR LF
    QList<QByteArray> original = ReadFile(kWorkedExample).trimmed().split('\n');
    // One fixed row above and six empty rows below: original lines plus 7.
    QCOMPARE(lines.size(), original.size() + 7);
    // With 4 columns, an empty row is ",,,\r": three commas, then the CR left over from the split.
    const QByteArray empty_row = QByteArray(columns - 1, ',') + '\r';
    QCOMPARE(lines.first(), empty_row);  // the fixed row
    for (int i = 0; i < 6; ++i) QCOMPARE(lines[lines.size() - 1 - i], empty_row);
    for (int i = 0; i < original.size(); ++i) {
        QByteArray line = lines[i + 1];
        // Every saved line has as many commas as the grid has column gaps.
        QCOMPARE(line.count(','), columns - 1);
        while (line.endsWith(',') || line.endsWith('\r')) line.chop(1);
        // With its padding commas and CR removed, each line equals the original line without
        // surrounding blanks.
        QCOMPARE(line, original[i].trimmed());
    }

    window_->LoadDataFile(saved);
    Click("nextButton");
    QVERIFY(window_->Model() != nullptr);
    // The fixed row and the padding do not change what the reader takes from the table.
    QCOMPARE(QString::fromStdString(window_->Model()->DiagramName()), "Fe-O system");
    QCOMPARE(window_->Model()->Phases().size(), std::size_t{4});
}

// Save asks where, starting from the file in the grid; Cancel writes nothing.
void MainWindowTest::SaveButtonOffersTheFileInTheGrid() {
    const QString first = WriteFile(QStringLiteral("first.csv"), "first,1\n");
    QVERIFY(window_->LoadDataFile(first));
    Grid()->item(0, 1)->setText(QStringLiteral("edited"));
    {
        // Cancel in the save dialog writes nothing and keeps the mark.
        ScriptedPrompts cancel{QMessageBox::Cancel};
        Click("saveButton");
    }
    QVERIFY(window_->HasUnsavedEdits());

    const QString copy = dir_->filePath(QStringLiteral("copy.csv"));
    // The second Save is answered with a new file beside the first.
    ScriptedPrompts prompts{ChosenFile{copy}};
    Click("saveButton");
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::FileName});
    const molvex::FileQuestion& asked = prompts.Asked()[0].File;
    QCOMPARE(asked.Access, molvex::FileAccess::Save);
    QCOMPARE(asked.Title, QStringLiteral("Save"));
    // The dialog starts in the loaded file's folder and offers its name.
    QCOMPARE(asked.Folder, dir_->path());
    QCOMPARE(asked.OfferedName, QStringLiteral("first.csv"));
    // Save offers two filters, without the computed entries that Open lists.
    QCOMPARE(asked.Filters,
             (QStringList{"Data files (*.csv; *.txt) (*.csv *.txt)", "All files (*.*) (*)"}));
    QCOMPARE(asked.DefaultSuffix, QStringLiteral("csv"));
    QVERIFY(ReadFile(copy).contains("\r\nfirst,edited,"));
    // Saving to another name leaves the loaded file untouched.
    QCOMPARE(ReadFile(first), "first,1\n");
    // The grid now belongs to the copy: the file name box shows its path.
    QCOMPARE(FileName(), copy);
    QVERIFY(!window_->HasUnsavedEdits());
}

void MainWindowTest::MovedRowsAreSavedWhereTheyWereMoved() {
    window_->LoadDataFile(WriteFile(QStringLiteral("rows.csv"), "first\nsecond\nthird\n"));
    // Moves row 2 to the top on screen only; the logical order stays first, second, third.
    Grid()->verticalHeader()->moveSection(2, 0);
    const QString saved = dir_->filePath(QStringLiteral("moved.csv"));
    QVERIFY(window_->SaveDataFile(saved));
    // The grid has two columns, so the fixed row is a single comma. The rows follow in the order
    // shown.
    QVERIFY(ReadFile(saved).startsWith(",\r\nthird,\r\nfirst,\r\nsecond,\r\n"));

    // A new table starts in the file's own order.
    window_->LoadDataFile(saved);
    QVERIFY(window_->SaveDataFile(saved));
    // The reloaded file's first line is the old fixed row, so the new save puts another one above
    // it. The order is the file's, and the earlier move is gone.
    QVERIFY(ReadFile(saved).startsWith(",\r\n,\r\nthird,\r\nfirst,\r\n"));
}

// A failed open and a failed save each show one error, and they change neither the grid, nor its
// file, nor the caption.
void MainWindowTest::FailedOpenAndSaveKeepTheGridAndCaption() {
    window_->LoadDataFile(kWorkedExample);
    Grid()->item(0, 0)->setText(QStringLiteral("edited"));
    // The raw caption with its placeholder, compared after each failure.
    const QString caption = window_->windowTitle();

    {
        ScriptedPrompts error;
        // The folder does not exist, so the read fails before anything is replaced.
        window_->LoadDataFile(QStringLiteral("/nonexistent/table.csv"));
        QCOMPARE(error.Kinds(), QList<Prompted>{Prompted::Error});
        QVERIFY(error.Texts().first().startsWith(
            "The file \"/nonexistent/table.csv\" cannot be read.\n"));
    }
    QCOMPARE(Cell(0, 0), "edited");
    QCOMPARE(window_->windowTitle(), caption);
    QCOMPARE(Child<QLineEdit>("fileNameEdit")->text(), kWorkedExample);

    ScriptedPrompts error;
    // SaveDataFile returns false when the file cannot be written.
    QVERIFY(!window_->SaveDataFile(QStringLiteral("/nonexistent/saved.csv")));
    QCOMPARE(error.Kinds(), QList<Prompted>{Prompted::Error});
    QVERIFY(error.Texts().first().startsWith(
        "The file \"/nonexistent/saved.csv\" cannot be written.\n"));
    QCOMPARE(window_->windowTitle(), caption);
    // A failed save leaves the grid with its old file, not the one it tried to write.
    QCOMPARE(Child<QLineEdit>("fileNameEdit")->text(), kWorkedExample);
}

// The disk fills while the grid is saved: the file keeps every byte, the box
// names it with the system's reason, and the edits are still to be saved.
void MainWindowTest::AFullDiskKeepsTheFileAndTheEditsUnsaved() {
    // The original bytes, written below to a file that the save must leave whole.
    const QByteArray original = ReadFile(kWorkedExample);
    const QString path = WriteFile(QStringLiteral("table.csv"), original);
    window_->LoadDataFile(path);
    Grid()->item(1, 1)->setText(QStringLiteral("edited"));
    QVERIFY(window_->HasUnsavedEdits());
    const QString title = Title();
    QVERIFY(title.endsWith(QLatin1Char('*')));
    // The folder's entries before the save, to show that the failed save leaves no file behind.
    const std::set<std::string> entries = molvex::FolderEntries(dir_->path().toStdString());

    ScriptedPrompts error;
    {
        // A FileSizeLimit of half the table's size for this block, so the write of the whole table
        // cannot finish.
        const molvex::FileSizeLimit full_disk(static_cast<rlim_t>(original.size() / 2));
        QVERIFY(!window_->SaveDataFile(path));
    }
    QCOMPARE(error.Kinds(), QList<Prompted>{Prompted::Error});
    // The box names the path in native separators with the system's reason.
    QCOMPARE(error.Texts(), QStringList{"The file \"" + QDir::toNativeSeparators(path) +
                                        "\" cannot be written.\nFile too large"});
    // Every byte of the old file survives the failed write.
    QCOMPARE(ReadFile(path), original);
    QVERIFY(molvex::FolderEntries(dir_->path().toStdString()) == entries);
    QVERIFY(window_->HasUnsavedEdits());
    // The title keeps its "*".
    QCOMPARE(Title(), title);
}

// The row header is coloured by the key in column 0 as the user types it: yellow for a phase,
// green for any other key, nothing otherwise.
void MainWindowTest::KeyRowsAreMarkedAsTheUserTypes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("mark");
    const QVariant yellow = QBrush(QColor(255, 255, 0));
    const QVariant green = QBrush(QColor(0, 255, 0));
    // Keys are matched without regard to case: "phase" marks a phase row.
    QTest::newRow("phase in lower case") << "phase" << yellow;
    // Blanks around a key do not stop the match.
    QTest::newRow("key with blanks") << " Version " << green;
    // "t" marks a row as "T" would.
    QTest::newRow("short key") << "t" << green;
    // A word that merely starts with a key marks nothing.
    QTest::newRow("not a key") << "Phases" << QVariant();
}

void MainWindowTest::KeyRowsAreMarkedAsTheUserTypes() {
    QFETCH(QString, typed);
    QFETCH(QVariant, mark);
    // A table whose only line has no key, so the first row starts unmarked.
    window_->LoadDataFile(WriteFile(QStringLiteral("notes.csv"), "a note\n"));
    const auto mark_of = [this](int row) {
        // The mark is the vertical header's background for that row.
        return Grid()->model()->headerData(row, Qt::Vertical, Qt::BackgroundRole);
    };
    QCOMPARE(mark_of(0), QVariant());

    Grid()->item(0, 0)->setText(typed);
    QCOMPARE(mark_of(0), mark);
    // A row that had no cell yet gets one from the editor.
    Grid()->model()->setData(Grid()->model()->index(1, 0), typed);
    QCOMPARE(mark_of(1), mark);
}

// Switching the language changes every text at once, is stored in the settings file, and is read
// back by the next window.
void MainWindowTest::LanguageSwitchIsLiveStoredAndRestored() {
    window_->LoadDataFile(kWorkedExample);
    const QString caption = window_->windowTitle();
    auto* temperature_axis = Child<molvex::RadioGroup>("temperatureAxisGroup");

    // The texts change while the window stays open, without a restart.
    Child<QAction>("japaneseAction")->trigger();
    QCOMPARE(Child<QPushButton>("nextButton")->text(), QString::fromUtf8("次へ"));
    QCOMPARE(temperature_axis->Items().first(), QString::fromUtf8("なし"));
    // The caption is built from the program's name and the file, so it reads the same in both
    // languages.
    QCOMPARE(window_->windowTitle(), caption);
    // Read straight from the file, so the value must already be written.
    QCOMPARE(QSettings(SettingsPath(), QSettings::IniFormat).value(kLanguageKey), "ja_JP");
    {
        // The core's messages follow the language too.
        window_->LoadDataFile(WriteFile(QStringLiteral("empty.csv"), "Dimension,2\n"));
        ScriptedPrompts prompts;
        Click("nextButton");
        // The reader's "no phase" message in Japanese.
        QCOMPARE(prompts.Texts(), QStringList{QString::fromUtf8("相のデータが見つかりません。")});
    }
    {
        // So does the window's hint at a table's encoding.
        window_->LoadDataFile(
            WriteFile(QStringLiteral("utf16.csv"), Utf16("Dimension,2\r\nT,300\r\n", true)));
        ScriptedPrompts prompts;
        Click("nextButton");
        // Only the end of the text is checked, where the hint closes.
        QCOMPARE(prompts.Texts().size(), 1);
        QVERIFY2(prompts.Texts()[0].endsWith(QString::fromUtf8("もう一度開いてください。")),
                 qPrintable(prompts.Texts()[0]));
    }

    // A new window reads the stored language and starts in Japanese.
    ShowNewWindow();
    QCOMPARE(Child<QPushButton>("nextButton")->text(), QString::fromUtf8("次へ"));

    Child<QAction>("englishAction")->trigger();
    QCOMPARE(Child<QPushButton>("nextButton")->text(), "Next");
    QCOMPARE(Child<molvex::RadioGroup>("temperatureAxisGroup")->Items(),
             QStringList({"None", "(Advanced) Use T axis", "(Advanced) Use 1/T axis"}));
    // English is stored as an empty value.
    QCOMPARE(QSettings(SettingsPath(), QSettings::IniFormat).value(kLanguageKey), "");
}

// Every text of the window that the catalogue translates, by where it is
// shown. The language items name themselves in their own language.
QMap<QString, QString> MainWindowTest::TranslatableTexts() {
    // Keyed by where the text is shown. A later text with the same key replaces the earlier one.
    QMap<QString, QString> texts;
    const auto add = [&texts](const QString& where, const QString& text) {
        // Empty texts are left out, so a key is present only where there is something to
        // translate.
        if (!text.isEmpty()) texts.insert(where, text);
    };
    for (const QLabel* label : window_->findChildren<QLabel*>())
        add(label->objectName(), label->text());
    for (const QPushButton* button : window_->findChildren<QPushButton*>())
        add(button->objectName(), button->text());
    for (const QGroupBox* group : window_->findChildren<QGroupBox*>())
        add(group->objectName(), group->title());
    // Every widget's accessible name, under its own key, apart from the texts shown on screen.
    for (const QWidget* widget : window_->findChildren<QWidget*>()) {
        // The tab bar's scroll buttons are Qt's, named by Qt's catalogue.
        if (qobject_cast<QTabBar*>(widget->parentWidget()) == nullptr) {
            add(widget->objectName() + QStringLiteral(" (accessible name)"),
                widget->accessibleName());
        }
    }
    for (const QAction* action : window_->findChildren<QAction*>()) {
        // A menu's action is keyed by the menu's name, so "toolsMenu" stands for the Tools menu's
        // title.
        const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
        // The two language items keep their own-language names in either language, so they are
        // left out.
        if (name != QStringLiteral("englishAction") && name != QStringLiteral("japaneseAction"))
            add(name, action->text());
    }
    const auto* tabs = Child<QTabWidget>("controllerTabs");
    // Each tab's title, keyed by its page widget's name.
    for (int i = 0; i < tabs->count(); ++i) add(tabs->widget(i)->objectName(), tabs->tabText(i));
    const QStringList items = Child<molvex::RadioGroup>("temperatureAxisGroup")->Items();
    // The radio items have no names, so each is keyed by its index.
    for (int i = 0; i < items.size(); ++i)
        add(QStringLiteral("temperatureAxisGroup item %1").arg(i), items[i]);
    return texts;
}

// Every English text of the window has a Japanese text in the same place, and only symbols read
// the same in both.
void MainWindowTest::JapaneseCatalogueCoversEveryTextOfTheWindow() {
    const QMap<QString, QString> english = TranslatableTexts();
    // These four keys show that labels, menus, tabs and accessible names were all collected.
    QVERIFY(english.contains(QStringLiteral("nextButton")));
    QVERIFY(english.contains(QStringLiteral("toolsMenu")));
    QVERIFY(english.contains(QStringLiteral("phaseSettingsTab")));
    QVERIFY(english.contains(QStringLiteral("dataGrid (accessible name)")));

    Child<QAction>("japaneseAction")->trigger();
    const QMap<QString, QString> japanese = TranslatableTexts();
    // Equal keys: no text appears or disappears in Japanese.
    QCOMPARE(japanese.keys(), english.keys());
    // Axis names, plane names and quantity symbols ("X", "X-Y", "log a")
    // read the same in every language.
    const QRegularExpression word(QStringLiteral("[a-z]{2}"));
    // "log a" contains "lo", so it is listed as a symbol to be skipped.
    const QStringList symbols = {QStringLiteral("log a")};
    for (auto text = english.cbegin(); text != english.cend(); ++text) {
        if (!text.value().contains(word) || symbols.contains(text.value())) continue;
        // Any text with a word must read differently in Japanese.
        QVERIFY2(japanese[text.key()] != text.value(),
                 qPrintable(text.key() + QStringLiteral(" stays \"") + text.value() + '"'));
    }
}

// The catalogue folder beside the program wins when it holds molvex_ja.qm. Otherwise it is the
// installed share folder when that has the catalogue, and otherwise the folder beside the program.
void MainWindowTest::CatalogueIsFoundInTheBuildTreeOrTheInstallation() {
    using molvex::TranslationsFolder;
    // A program folder inside the test's folder, laid out like an installation prefix.
    const QString program = QDir::cleanPath(dir_->filePath(QStringLiteral("prefix/bin")));
    const QString beside_program = program + QStringLiteral("/translations");
    const QString installed =
        QDir::cleanPath(dir_->filePath(QStringLiteral("prefix/share/molvex/translations")));
    // Only the program folder exists, so neither place has a catalogue.
    QVERIFY(QDir().mkpath(program));

    // No catalogue anywhere: the folder beside the program, and English texts.
    QCOMPARE(TranslationsFolder(program), beside_program);

    QVERIFY(QDir().mkpath(installed));
    WriteFile(QStringLiteral("prefix/share/molvex/translations/molvex_ja.qm"), "catalogue");
    // The installed folder, share/molvex/translations under the prefix, is found from bin.
    QCOMPARE(TranslationsFolder(program), installed);
    // A folder beside the program without the catalogue does not hide it.
    QVERIFY(QDir().mkpath(beside_program));
    // An empty folder beside the program is passed over.
    QCOMPARE(TranslationsFolder(program), installed);

    // The build tree's catalogue comes first.
    WriteFile(QStringLiteral("prefix/bin/translations/molvex_ja.qm"), "catalogue");
    // With the catalogue in both places, the one beside the program is chosen.
    QCOMPARE(TranslationsFolder(program), beside_program);

    // The build puts the catalogue beside the program and its tests.
    const QString build = QCoreApplication::applicationDirPath();
    // In the build tree the catalogue lies beside the test program itself.
    QCOMPARE(TranslationsFolder(build), QDir::cleanPath(build + QStringLiteral("/translations")));
}

// As a screen reader finds them: every control a person operates has a name,
// or a label that names it.
void MainWindowTest::EveryControlHasAnAccessibleName() {
    // The roles a person operates. Each of them must carry a name or a label.
    const QList<QAccessible::Role> controls = {
        QAccessible::PushButton,   QAccessible::RadioButton, QAccessible::CheckBox,
        QAccessible::EditableText, QAccessible::ComboBox,    QAccessible::Table,
        QAccessible::List,         QAccessible::PageTab,     QAccessible::MenuItem,
        QAccessible::SpinBox,      QAccessible::Slider};
    int checked = 0;
    // std::function lets the lambda call itself for each child.
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        const QAccessible::Role role = node->role();
        if (controls.contains(role)) {
            ++checked;
            // Named either by its own text or by a label that points to it.
            const bool named = !node->text(QAccessible::Name).isEmpty() ||
                               !node->relations(QAccessible::Label).isEmpty();
            // The role's enum key and the object's name, to say which control lacks a name.
            const QString what =
                QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role)) +
                QLatin1Char(' ') + (node->object() ? node->object()->objectName() : QString());
            QVERIFY2(named, qPrintable(QStringLiteral("unnamed ") + what));
        }
        // A combo box's list is its own, named by the box; cells and headers
        // are named by what they hold.
        if (role == QAccessible::ComboBox || role == QAccessible::Table) return;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i)) visit(child);
            // QVERIFY inside the lambda only returns from the lambda, so the walk stops here after
            // a failure.
            if (QTest::currentTestFailed()) return;
        }
    };
    visit(QAccessible::queryAccessibleInterface(window_.get()));
    // The same for the walk as a whole, before the count is checked.
    if (QTest::currentTestFailed()) return;
    // More than ten controls, so the walk did reach the window's controls.
    QVERIFY(checked > 10);

    const auto name_of = [this](const char* name) {
        return QAccessible::queryAccessibleInterface(Child<QWidget>(name))->text(QAccessible::Name);
    };
    // The file name box and the grid take their names from the labels above them.
    QCOMPARE(name_of("fileNameEdit"), Child<QLabel>("currentFileLabel")->text());
    QCOMPARE(name_of("dataGrid"), Child<QLabel>("contentsLabel")->text());
    QCOMPARE(name_of("openButton"), "Open");
    const auto labels = QAccessible::queryAccessibleInterface(Child<QWidget>("encodingCombo"))
                            ->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    // The encoding box's one label is encodingLabel.
    QCOMPARE(labels.first().first->object(), Child<QLabel>("encodingLabel"));
    // A combo box is named by its label, and what it shows is its text; its
    // list is still there to choose from.
    auto* encoding = Child<QComboBox>("encodingCombo");
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(encoding);
    QCOMPARE(box->text(QAccessible::Name), Child<QLabel>("encodingLabel")->text());
    // "Windows" first, then back to UTF-8, so both items are read as shown.
    for (int index : {1, 0}) {
        encoding->setCurrentIndex(index);
        QAccessibleTextInterface* text = box->textInterface();
        QVERIFY(text != nullptr);
        // The text interface reads the item shown, from its first character to its last.
        QCOMPARE(text->text(0, text->characterCount()), encoding->itemText(index));
        QCOMPARE(box->text(QAccessible::Value), encoding->itemText(index));
    }
    QCOMPARE(box->childCount(), 1);
    // The box has one child, its list, which holds one entry per item.
    QCOMPARE(box->child(0)->childCount(), encoding->count());
}

void MainWindowTest::AboutBoxNamesVersionAndBuildDate() {
    ScriptedPrompts prompts;
    Child<QAction>("aboutAction")->trigger();
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Information});
    // Static, so the pattern is compiled once per run.
    static const QRegularExpression form(
        QStringLiteral("^Molvex 3\\.4\\.3\\.2 \\(built on "
                       "(Jan\\.|Feb\\.|Mar\\.|Apr\\.|May|Jun\\.|Jul\\.|Aug\\.|Sep\\.|Oct\\.|"
                       "Nov\\.|Dec\\.) [1-9][0-9]?, [0-9]{4}\\)$"));
    QVERIFY2(form.match(prompts.Texts()[0]).hasMatch(), qPrintable(prompts.Texts()[0]));
}

// Set through SetLanguage rather than the menu item, so the About box is the only box checked.
void MainWindowTest::AboutBoxDateInJapanese() {
    window_->SetLanguage(QStringLiteral("ja_JP"));
    ScriptedPrompts prompts;
    Child<QAction>("aboutAction")->trigger();
    // The Japanese form: full-width parentheses around year, month and day marked by their kanji,
    // then the build word.
    static const QRegularExpression form(
        QString::fromUtf8("^Molvex 3\\.4\\.3\\.2（[0-9]{4}年[1-9][0-9]?月[1-9][0-9]?日 ビルド）$"));
    QVERIFY2(form.match(prompts.Texts().value(0)).hasMatch(), qPrintable(prompts.Texts().value(0)));
}

// At its default size (which a 1366 x 768 screen holds), the controller page
// shows the phase settings' columns, editors and trackbar without scrolling,
// and every header and combo box text whole, in either language.
void MainWindowTest::DefaultSizeShowsThePhaseTableWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("Japanese") << QStringLiteral("ja_JP");
}

// Both languages, since Japanese texts can need other widths.
void MainWindowTest::DefaultSizeShowsThePhaseTableWhole() {
    QFETCH(QString, language);
    // An empty code chooses English.
    window_->SetLanguage(language);
    QVERIFY(window_->frameGeometry().height() <= 768 - 30);   // a panel's room
    QVERIFY(window_->frameGeometry().width() <= 1366 - 400);  // the diagram's least room
    window_->LoadDataFile(QStringLiteral(MOLVEX_EXAMPLES_DIR "/fe-o-t.csv"));
    Click("nextButton");
    // The second Next reaches the controller page, where the diagram window opens.
    Click("nextButton");
    QCOMPARE(Page(), 2);
    auto* tabs = Child<QTabWidget>("controllerTabs");
    tabs->setCurrentWidget(Child<QWidget>("phaseSettingsTab"));
    // Lets the layout settle before scroll bars and sizes are read.
    QApplication::processEvents();

    auto* scroll = Child<QWidget>("phaseSettingsTab")->findChild<QScrollArea*>();
    QVERIFY(scroll != nullptr);
    // A maximum of 0 means the tab's contents fit without scrolling.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    auto* table = Child<QTableWidget>("phaseTable");
    // The phase table fits its width, with no horizontal scrolling.
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    const QHeaderView& header = *table->horizontalHeader();
    // Each column at least its header's size hint, so no header text is cut.
    for (int column = 0; column < header.count(); ++column) {
        QVERIFY2(header.sectionSize(column) >= header.sectionSizeHint(column),
                 qPrintable(table->horizontalHeaderItem(column)->text()));
    }
    // Every combo box of the controller page shows its longest item whole.
    for (QWidget* tab : {Child<QWidget>("displayTab"), Child<QWidget>("phaseSettingsTab"),
                         Child<QWidget>("parametersAndCuttingTab")}) {
        // Each tab is shown in turn, so its combo boxes are laid out at their real size.
        tabs->setCurrentWidget(tab);
        QApplication::processEvents();
        for (QComboBox* combo : tab->findChildren<QComboBox*>()) {
            // A hidden combo box has no shown width to check.
            if (!combo->isVisible()) continue;
            QVERIFY2(combo->width() >= combo->minimumSizeHint().width(),
                     qPrintable(combo->objectName() + ": " + combo->currentText()));
        }
    }
    ScriptedPrompts yes{QMessageBox::Yes};
    // Back with Yes closes the diagram window before the test ends.
    Click("backButton");
}

// The point list, the drawing conditions and the image start their save
// dialogs in the folder of the table.
void MainWindowTest::SavesStartInTheTablesFolder() {
    QDir(dir_->path()).mkdir(QStringLiteral("tables"));
    const QString table = dir_->filePath(QStringLiteral("tables/fe-o.csv"));
    // A copy of the worked example in a subfolder, so that its folder differs from the test's own.
    QVERIFY(QFile::copy(kWorkedExample, table));
    window_->LoadDataFile(table);
    Click("nextButton");
    Click("nextButton");
    QCOMPARE(Page(), 2);
    // The file question is answered with an empty name; only the folder it starts in is checked.
    ScriptedPrompts prompts{molvex::ChosenFile{QString()}};
    QTest::mouseClick(Child<QPushButton>("saveImageButton"), Qt::LeftButton);
    // The image button asks for a file name, once.
    QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::FileName});
    // The dialog starts in the table's folder, not in the test's folder.
    QCOMPARE(prompts.Asked()[0].File.Folder, dir_->filePath(QStringLiteral("tables")));
    ScriptedPrompts yes{QMessageBox::Yes};
    Click("backButton");
}

void MainWindowTest::SettingsFileFallsBackToTheUsersFolder() {
    // A program folder that exists keeps settings.ini beside the program.
    QCOMPARE(molvex::SettingsFilePath(dir_->path()),
             dir_->filePath(QStringLiteral("settings.ini")));
    // A program folder that does not exist sends the file to the user's Molvex folder.
    const QString fallback = molvex::SettingsFilePath(QStringLiteral("/nonexistent/program"));
    QVERIFY2(fallback.endsWith(QStringLiteral("/Molvex/settings.ini")), qPrintable(fallback));
    QVERIFY(!fallback.startsWith(QStringLiteral("/nonexistent")));
}

bool MainWindowTest::MakeReadOnly(const QString& path) {
    // Recorded before anything else, so cleanup restores the path even when the steps below fail.
    read_only_paths_ << path;
    // Sets the immutable flag only where chattr exists and reports success, which root may not
    // get.
    const bool immutable =
        !QStandardPaths::findExecutable(QStringLiteral("chattr")).isEmpty() &&
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    // Otherwise the owner keeps read and execute but not write, so a folder can still be entered
    // and listed.
    if (!immutable) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root writes past permissions: what matters is whether a write fails.
    const bool folder = QFileInfo(path).isDir();
    // For a folder, a new file inside is tried. For a file, the file itself is opened in Append
    // mode, which leaves its contents unchanged.
    QFile probe(folder ? QDir(path).filePath(QStringLiteral("probe")) : path);
    // The write was refused, so the path is read-only in effect.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) return true;
    probe.close();
    // The probe file was created inside the folder and is removed again.
    if (folder) probe.remove();
    // The write went through, as it does for root when chattr fails, and callers skip the test.
    return false;
}

QStringList MainWindowTest::SetAsideFiles() const {
    // Only files, so a settings.ini folder with that prefix would not be listed.
    return QDir(dir_->path())
        .entryList({QStringLiteral("settings.ini.unreadable-*")}, QDir::Files, QDir::Name);
}

// Starting and quitting, or choosing the language it already has, leaves the
// file as it is: no settings file appears, and none is written again.
void MainWindowTest::UnchangedSettingsAreNotWritten() {
    // The window built by init is destroyed after no change, and no settings file appears.
    window_.reset();
    QVERIFY(!QFileInfo::exists(SettingsPath()));

    ShowNewWindow();
    Child<QAction>("japaneseAction")->trigger();
    const QByteArray bytes = ReadFile(SettingsPath());
    // Only the changed key is written, in exactly these bytes.
    QCOMPARE(bytes, "[MainForm]\nLanguage=ja_JP\n");
    // The time BackdateAnHour returns; a later write of the file would move its modification time
    // away from it.
    const std::optional<QDateTime> written = BackdateAnHour(SettingsPath());
    QVERIFY(written);

    ShowNewWindow();
    QCOMPARE(Child<QPushButton>("nextButton")->text(), QString::fromUtf8("次へ"));
    // Japanese is chosen while it is already the language.
    Child<QAction>("japaneseAction")->trigger();
    window_.reset();
    // The same modification time shows that the file was not written again.
    QCOMPARE(QFileInfo(SettingsPath()).lastModified(), *written);
    QCOMPARE(ReadFile(SettingsPath()), bytes);
}

// Damaged files are set aside with one warning, and hand-made or foreign ones are read as they
// are. `japanese` tells whether the language setting took effect.
void MainWindowTest::DamagedSettingsFileIsSetAside_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("japanese");
    // What a tester found: random bytes, some of which QSettings took for keys.
    QByteArray noise;
    // 300 bytes from a fixed formula, the same on every run.
    for (int i = 0; i < 300; ++i) noise += char((i * 7919 + 13) % 256);
    // The valid section after the noise is not used: a damaged file gives no settings at all.
    QTest::newRow("random bytes") << noise + "=x\n[MainForm]\nLanguage=ja_JP\n" << true << false;
    // A NUL byte inside the value makes the whole file damaged.
    QTest::newRow("NUL byte") << QByteArray("[MainForm]\nLanguage=ja_JP") + '\0' + "\n"
                              << true << false;
    // A line without "=" makes the file damaged.
    QTest::newRow("line of text") << QByteArray("[MainForm]\nLanguage=ja_JP\nnot a setting\n")
                                  << true << false;
    // A section header without its closing bracket makes the file damaged.
    QTest::newRow("open section") << QByteArray("[MainForm\nLanguage=ja_JP\n") << true << false;
    // Files QSettings writes or a person edits are read as they are.
    QTest::newRow("empty") << QByteArray() << false << false;
    // CR LF line endings are read as well as LF.
    QTest::newRow("CR LF") << QByteArray("[MainForm]\r\nLanguage=ja_JP\r\n") << false << true;
    // A byte-order mark, comment lines, indentation and blanks around "=" are all accepted.
    QTest::newRow("byte-order mark, comment, blank lines")
        << QByteArray("\xEF\xBB\xBF; by hand\n\n  [MainForm]  \n\tLanguage = ja_JP\n\n") << false
        << true;
    // A backslash continues a value on the next line without making the file damaged.
    QTest::newRow("value continued on the next line")
        << QByteArray("[MainForm]\nLanguage=ja_JP\n[Other]\nlong=a\\\n  b\n") << false << true;
    // A font name that an older version wrote in the Windows code page.
    QTest::newRow("CP932 value") << QByteArray(
                                        "[MainForm]\nLanguage=ja_JP\n[DiagramOptionForm]\n"
                                        "comboCaptionFont.Text=\x82\x6c\x82\x72 Gothic\n")
                                 << false << true;
}

void MainWindowTest::DamagedSettingsFileIsSetAside() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, damaged);
    QFETCH(bool, japanese);
    // The window from init is destroyed first, so the file below is written before any window
    // reads it.
    window_.reset();
    WriteFile(QStringLiteral("settings.ini"), contents);
    {
        ScriptedPrompts prompts;
        ShowNewWindow();
        // One warning at start for a damaged file, naming its path, and none for the others.
        QCOMPARE(prompts.Kinds(), damaged ? QList<Prompted>{Prompted::Warning} : QList<Prompted>{});
        if (damaged)
            QVERIFY2(prompts.Texts()[0].contains(SettingsPath()), qPrintable(prompts.Texts()[0]));
    }
    QCOMPARE(Child<QPushButton>("nextButton")->text(),
             japanese ? QString::fromUtf8("次へ") : QStringLiteral("Next"));
    if (!damaged) {
        QVERIFY(SetAsideFiles().isEmpty());
        // A file that was read is left byte for byte, with no copy set aside.
        QCOMPARE(ReadFile(SettingsPath()), contents);
        return;
    }
    // Set aside byte for byte; the settings start afresh, without its fragments.
    QCOMPARE(SetAsideFiles().size(), 1);
    const QString first = dir_->filePath(SetAsideFiles().first());
    QCOMPARE(ReadFile(first), contents);
    // settings.ini is gone until a setting is written again.
    QVERIFY(!QFileInfo::exists(SettingsPath()));
    Child<QAction>("japaneseAction")->trigger();
    // The new file holds only what was set since.
    QCOMPARE(ReadFile(SettingsPath()), "[MainForm]\nLanguage=ja_JP\n");

    // Damaged again, most likely within the same second: the first file set
    // aside stays as it was.
    window_.reset();
    // Different contents, so the second set-aside copy can be told apart from the first.
    WriteFile(QStringLiteral("settings.ini"), contents + "again");
    {
        ScriptedPrompts prompts;
        ShowNewWindow();
        QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Warning});
    }
    // Nothing of the file written before it is left either.
    QCOMPARE(Child<QPushButton>("nextButton")->text(), QStringLiteral("Next"));
    // Two copies, although the two set-asides may fall in the same second.
    QCOMPARE(SetAsideFiles().size(), 2);
    QCOMPARE(ReadFile(first), contents);
    // The copy other than the first holds the second damaged file.
    for (const QString& name : SetAsideFiles()) {
        if (dir_->filePath(name) != first)
            QCOMPARE(ReadFile(dir_->filePath(name)), contents + "again");
    }
}

// Settings that cannot be written give one warning at the first change of language, and none after
// it. A start box appears only where reading fails too.
void MainWindowTest::SettingsThatCannotBeWrittenAreReportedOnce_data() {
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QByteArray>("contents");
    // What the box at the start says; empty when there is none.
    QTest::addColumn<QString>("start_note");
    const QByteArray english("[MainForm]\nLanguage=\n");
    // "program" is a regular file, so no settings file can exist beneath it.
    QTest::newRow("folder that is a file") << "folder is a file" << QByteArray() << QString();
    QTest::newRow("settings.ini that is a folder")
        << "settings.ini is a folder" << QByteArray() << "cannot be read";
    // A read-only file with English in it reads fine but cannot be written.
    QTest::newRow("read-only settings.ini") << "read-only file" << english << QString();
    QTest::newRow("read-only folder") << "read-only folder" << english << QString();
    // Renaming fails where replacing the file fails too: it stays as it is.
    QTest::newRow("damaged file in a read-only folder")
        << "read-only folder" << QByteArray("not settings\n") << "cannot be renamed aside";
}

void MainWindowTest::SettingsThatCannotBeWrittenAreReportedOnce() {
    QFETCH(QString, blocked);
    QFETCH(QByteArray, contents);
    QFETCH(QString, start_note);
    window_.reset();
    if (blocked == "folder is a file") {
        // The settings path lies beneath a regular file.
        settings_path_ = WriteFile(QStringLiteral("program"), "") + QStringLiteral("/settings.ini");
    } else if (blocked == "settings.ini is a folder") {
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("settings.ini")));
    } else if (blocked == "read-only file") {
        WriteFile(QStringLiteral("settings.ini"), contents);
        // Where nothing makes the file read-only, the row is skipped rather than passed.
        if (!MakeReadOnly(SettingsPath())) QSKIP(kNoReadOnlyPaths);
    } else {
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("program")));
        // The settings file lies inside a folder of its own, which is then made read-only.
        settings_path_ = WriteFile(QStringLiteral("program/settings.ini"), contents);
        if (!MakeReadOnly(dir_->filePath(QStringLiteral("program")))) QSKIP(kNoReadOnlyPaths);
    }
    {
        ScriptedPrompts prompts;
        ShowNewWindow();
        // At most one box at start, and only where the row expects one.
        QCOMPARE(prompts.Messages().size(), start_note.isEmpty() ? 0 : 1);
        if (!start_note.isEmpty())
            QVERIFY2(prompts.Texts()[0].contains(start_note), qPrintable(prompts.Texts()[0]));
    }
    {
        ScriptedPrompts prompts;
        Child<QAction>("japaneseAction")->trigger();
        // The first failed write gives one warning, naming the path.
        QCOMPARE(prompts.Kinds(), QList<Prompted>{Prompted::Warning});
        QVERIFY2(prompts.Texts()[0].contains(SettingsPath()), qPrintable(prompts.Texts()[0]));
        // The program goes on in the language chosen.
        QCOMPARE(Child<QPushButton>("nextButton")->text(), QString::fromUtf8("次へ"));
    }
    {
        // Once per run.
        ScriptedPrompts prompts;
        Child<QAction>("englishAction")->trigger();
        Child<QAction>("japaneseAction")->trigger();
        // Later failed writes in the same run ask nothing.
        QVERIFY(prompts.Asked().isEmpty());
    }
    window_.reset();
    // Where the settings path is still a file, it keeps its bytes.
    if (QFileInfo(SettingsPath()).isFile()) QCOMPARE(ReadFile(SettingsPath()), contents);
}

// Builds the application object and runs every private slot of MainWindowTest as a test, with init
// and cleanup around each one.
QTEST_MAIN(MainWindowTest)
#include "main_form_test.moc"
