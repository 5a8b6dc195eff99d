// The drawing conditions window driven headless: the report it shows, that
// Copy and Save take the text with the user's edits, the save dialog's
// choices, and a write that fails.
#include "ui/windows/conditions_window.h"

#include <QClipboard>
#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/system_model.h"
#include "tests/ui/example_models.h"
#include "tests/ui/failed_save.h"
#include "tests/ui/scripted_prompts.h"
#include "ui/document.h"

using molvex::ConditionsWindow;
using molvex::Document;

namespace {

// A document holding `model` and the report shown for it.
struct ShownReport {
    // The model goes into the document before the window is built, and ShowForModel then writes
    // the report for the model the document holds, so each test starts with a window already
    // showing its report.
    explicit ShownReport(std::unique_ptr<molvex::SystemModel> model) {
        document.SetModel(std::move(model));
        window = std::make_unique<ConditionsWindow>(document);
        window->ShowForModel();
    }
    // Edit finds the report editor by its object name. Lines splits the editor's current text,
    // user edits included, at each '\n', so list entry i is report line i.
    QPlainTextEdit& Edit() { return *window->findChild<QPlainTextEdit*>("reportEdit"); }
    QStringList Lines() { return Edit().toPlainText().split(QLatin1Char('\n')); }

    // Declared before the window, so the window, which is built on this document, is destroyed
    // first when the struct goes out of scope.
    Document document{nullptr};
    std::unique_ptr<ConditionsWindow> window;
    // A temporary folder for the files a test saves, removed together with the struct.
    QTemporaryDir folder;
};

// An unreadable or missing file yields an empty array, which then fails any comparison with
// expected contents instead of stopping the run.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ConditionsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void FrameAndAccessibleNames();
    void ShowsTheReportOfTheModel();
    void NumbersFollowTheLanguage();
    void ShownAgainTheReportIsWrittenAnew();
    void CopyAndSaveTakeTheUsersEdits();
    void SaveButtonOffersTextFilesWithCsvByDefault();
    void AFailedWriteIsReported_data();
    void AFailedWriteIsReported();
};

// Runs after every test function; without it the German locale set by NumbersFollowTheLanguage
// would change the decimal separator in every later report.
void ConditionsWindowTest::cleanup() { QLocale::setDefault(QLocale::c()); }

// A window on an empty document already has its frame and buttons, and ShowForModel with no model
// leaves the report empty. The editor is writable because Copy and Save take what the user typed.
void ConditionsWindowTest::FrameAndAccessibleNames() {
    Document document(nullptr);
    ConditionsWindow window(document);
    QCOMPARE(window.windowTitle(), QStringLiteral("Drawing conditions"));
    QCOMPARE(window.size(), QSize(792, 466));
    QVERIFY(window.isModal());
    QCOMPARE(window.findChild<QPushButton*>("copyButton")->text(), QStringLiteral("Copy"));
    QCOMPARE(window.findChild<QPushButton*>("saveButton")->text(), QStringLiteral("Save"));
    auto* edit = window.findChild<QPlainTextEdit*>("reportEdit");
    QVERIFY(!edit->accessibleName().isEmpty());
    QVERIFY(!edit->isReadOnly());
    window.ShowForModel();
    QCOMPARE(edit->toPlainText(), QString());
}

void ConditionsWindowTest::ShowsTheReportOfTheModel() {
    molvex::DiagramChoices choices;
    choices.Axes = {"1", "2", "none", "none"};
    choices.ParameterValues = {{"log a(O2)", -50}};
    choices.Exclude = {"FeO"};
    // Axes "1" and "2" are on and the last two are off, log a(O2) is held at -50, and FeO is left
    // out of the phases; the expected lines below follow from these choices and the example file.
    ShownReport report(molvex::ExampleModel("fe-cr-o.csv", choices));
    const QStringList lines = report.Lines();
    // Only the program name and version are fixed in the first line; the build part after them is
    // not compared.
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Molvex " MOLVEX_VERSION " (built on ")));
    QCOMPARE(
        lines.mid(1, 6),
        (QStringList{"---------- Axes ----------", "X axis:\tmu(Fe)\t[kJ/mol]\t-300 .. 0",
                     "Y axis:\tmu(Cr)\t[kJ/mol]\t-450 .. 0", "---------- Parameters ----------",
                     "T\t=298.15\t[K]", "log a(O2)\t=-50\t"}));
    QCOMPARE(lines.at(7), QStringLiteral("---------- Phases ----------"));
    QCOMPARE(lines.at(8),
             QStringLiteral("Fe\t(log a =0)\t1 * mu(Fe) + 0 * mu(Cr) + 0 * log a(O2) = 0"));
    // FeO is excluded, so no report line starts with it, while other iron oxides still appear.
    QVERIFY(!report.Edit().toPlainText().contains(QStringLiteral("\nFeO\t")));
    // The cut-plane heading closes the report; nothing follows it for this model.
    QCOMPARE(lines.last(), QStringLiteral("---------- Cut planes ----------"));
    // Fe, Cr, Fe3O4, Fe2O3, Cr2O3, FeCr2O4 less FeO, and the cut-plane heading.
    QCOMPARE(lines.size(), 9 + 5 + 1);
}

void ConditionsWindowTest::NumbersFollowTheLanguage() {
    // With German formatting, -2.5 is written "-2,5" and -265.36 is written "-265,36" in the phase
    // line, so the report follows the default locale rather than C.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    molvex::DiagramChoices choices;
    choices.LogA = {{"FeO", -2.5}};
    ShownReport report(molvex::WorkedExampleModel(choices));
    QVERIFY(report.Lines().contains(
        QStringLiteral("FeO\t(log a =-2,5)\t1 * mu(Fe) + 2,8717 * log a(O2) = -265,36")));
}

void ConditionsWindowTest::ShownAgainTheReportIsWrittenAnew() {
    ShownReport report(molvex::WorkedExampleModel());
    report.Edit().appendPlainText(QStringLiteral("typed"));
    // An edit through the document changes the model while the window still shows the old report
    // plus the typed line.
    report.document.Edit([](molvex::SystemModel& model) { model.PhaseAt(1).SetLogA(-1); });  // FeO
    // Showing the window again rebuilds the text from the model, so the typed line is dropped and
    // FeO's new log a appears.
    report.window->ShowForModel();
    QVERIFY(!report.Edit().toPlainText().contains(QStringLiteral("typed")));
    QVERIFY(report.Edit().toPlainText().contains(QStringLiteral("FeO\t(log a =-1)\t")));
}

void ConditionsWindowTest::CopyAndSaveTakeTheUsersEdits() {
    ShownReport report(molvex::WorkedExampleModel());
    const QString shown = report.Edit().toPlainText();
    report.Edit().appendPlainText(QStringLiteral("Notes: 25 µm film"));
    // Traced: a shown "A\nB" plus the notes gives "A\r\nB\r\nNotes: 25 µm film" on the clipboard.
    // The µ checks that a character outside ASCII survives.
    const QString expected = QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")) +
                             QStringLiteral("\r\nNotes: 25 µm film");

    QTest::mouseClick(report.window->findChild<QPushButton*>("copyButton"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), expected);

    const QString path = report.folder.filePath(QStringLiteral("conditions.txt"));
    // SaveTo writes straight to the path with no dialog and returns true on success.
    QVERIFY(report.window->SaveTo(path));
    // Files end their lines with LF, as the command line's report does.
    QCOMPARE(FileBytes(path), (shown + QStringLiteral("\nNotes: 25 µm film\n")).toUtf8());
}

void ConditionsWindowTest::SaveButtonOffersTextFilesWithCsvByDefault() {
    ShownReport report(molvex::WorkedExampleModel());
    // The only scripted answer is the file dialog's choice, a .csv name in the test folder.
    molvex::ScriptedPrompts prompts{
        molvex::ChosenFile{report.folder.filePath(QStringLiteral("conditions.csv"))}};
    QTest::mouseClick(report.window->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    // Exactly one question was asked, the file name; a save that succeeds shows no message after
    // it.
    QCOMPARE(prompts.Kinds(), QList<molvex::Prompted>{molvex::Prompted::FileName});
    const molvex::FileQuestion& asked = prompts.Asked()[0].File;
    QCOMPARE(asked.Filters, (QStringList{"Text files (*.txt) (*.txt)", "All files (*.*) (*)"}));
    // The default suffix is csv, although the only file-type filter offered is for .txt files.
    QCOMPARE(asked.DefaultSuffix, QStringLiteral("csv"));
    // The chosen .csv file holds the report, starting with the program name and version.
    QVERIFY(FileBytes(report.folder.filePath(QStringLiteral("conditions.csv")))
                .startsWith("Molvex " MOLVEX_VERSION));
}

void ConditionsWindowTest::AFailedWriteIsReported_data() {
    // Adds one failure row for the report's file name; CheckFailedSave then runs the save under
    // each row's conditions.
    AddFailedSaveRows({QStringLiteral("conditions.txt")});
}

void ConditionsWindowTest::AFailedWriteIsReported() {
    ShownReport report(molvex::WorkedExampleModel());
    // The save is passed as a callable, so the shared checks can call SaveTo on any path they
    // choose.
    CheckFailedSave(report.folder.path(),
                    [&report](const QString& path) { return report.window->SaveTo(path); });
}

QTEST_MAIN(ConditionsWindowTest)
#include "conditions_window_test.moc"
