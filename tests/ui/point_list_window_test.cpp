// The equilibrium point list driven headless: its columns for each kind of
// diagram, reciprocals on an inverse axis, the log a columns, Copy all, and
// Save with its separators, quoting, '.' under a decimal-comma language,
// the user's column order and a write that fails.
#include "ui/windows/point_list_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/system_model.h"
#include "tests/support/generated_systems.h"
#include "tests/ui/example_models.h"
#include "tests/ui/failed_save.h"
#include "tests/ui/marking_translator.h"
#include "tests/ui/scripted_prompts.h"
#include "ui/document.h"
#include "ui/number_entry.h"

using molvex::Document;
using molvex::PointListWindow;

namespace {

// A document holding `model` and the list shown for it.
struct ShownList {
    // The model goes into the document before the window is built, and ShowForModel then fills the
    // table from it, so every accessor below sees a populated table without the test having to
    // show it again.
    explicit ShownList(std::unique_ptr<molvex::SystemModel> model) {
        document.SetModel(std::move(model));
        window = std::make_unique<PointListWindow>(document);
        window->ShowForModel();
    }
    molvex::SystemModel& Model() { return *document.Model(); }
    // Each accessor looks its child up by object name on every call, so these strings must match
    // the names the window gives its widgets.
    QTableWidget& Table() { return *window->findChild<QTableWidget*>("pointTable"); }
    QCheckBox& LogACheckBox() { return *window->findChild<QCheckBox*>("logAOfAllPhasesCheckBox"); }
    // horizontalHeaderItem takes a logical index, so this lists the columns in the table's own
    // order, not in an order the user has dragged them into.
    QStringList Header() {
        QStringList header;
        for (int column = 0; column < Table().columnCount(); ++column)
            header << Table().horizontalHeaderItem(column)->text();
        return header;
    }
    QString Cell(int row, int column) { return Table().item(row, column)->text(); }
    // The file `window` writes to `name` in the test's folder, as text.
    QString Saved(const QString& name) {
        const QString path = folder.filePath(name);
        // A failed SaveTo and an unreadable file both give an empty string, so the caller's
        // comparison against the expected text fails rather than the test crashing.
        if (!window->SaveTo(path)) return {};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        // The file is read back as UTF-8, so the expected strings are compared as Unicode text.
        return QString::fromUtf8(file.readAll());
    }

    // Members are destroyed in reverse order: the temporary folder and its files go first, then
    // the window, then the document the window was built over, which therefore outlives it.
    Document document{nullptr};
    std::unique_ptr<PointListWindow> window;
    QTemporaryDir folder;
};

// Only the four axis strings are set, and the rest of DiagramChoices keeps its defaults. In the
// fe-cr-o row, "1", "3", "none", "2" gives the header mu(Fe), log a(O2), mu(Cr), so the fourth
// string adds a third coordinate column even with Z set to "none".
molvex::DiagramChoices Axes(const char* x, const char* y, const char* z, const char* w) {
    molvex::DiagramChoices choices;
    choices.Axes = {x, y, z, w};
    return choices;
}

}  // namespace

// Each private slot is run as a test. A slot ending in _data supplies the rows for the slot of the
// same name, and cleanup runs after every test.
class PointListWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void FrameAndAccessibleNames();
    void ColumnsFollowTheDiagram_data();
    void ColumnsFollowTheDiagram();
    void InverseAxesShowReciprocals();
    void CopyAllGivesTextAndHtml();
    void SaveSeparatesByExtension_data();
    void SaveSeparatesByExtension();
    void FilesUseAPointUnderADecimalComma();
    void SaveKeepsTheUsersColumnOrder();
    void SaveButtonAsksForANameWithCsvByDefault();
    void AFailedWriteIsReported_data();
    void AFailedWriteIsReported();
    void WordsFollowTheLanguageFilesStayEnglish();
    void LabelsLeftOutAreSaid();
};

// Resetting the default locale after each test keeps the German locale set by the decimal-comma
// test from reaching the tests that follow.
void PointListWindowTest::cleanup() { QLocale::setDefault(QLocale::c()); }

void PointListWindowTest::FrameAndAccessibleNames() {
    Document document(nullptr);
    PointListWindow window(document);
    QCOMPARE(window.windowTitle(), QStringLiteral("Equilibrium point list"));
    // The window opens at a fixed size of 792 by 466 pixels.
    QCOMPARE(window.size(), QSize(792, 466));
    QVERIFY(window.isModal());
    QCOMPARE(window.findChild<QPushButton*>("copyAllButton")->text(), QStringLiteral("Copy all"));
    QCOMPARE(window.findChild<QPushButton*>("saveButton")->text(), QStringLiteral("Save"));
    QCOMPARE(window.findChild<QCheckBox*>("logAOfAllPhasesCheckBox")->text(),
             QStringLiteral("Show log(a) of all phases at equilibrium points."));
    QVERIFY(!window.findChild<QCheckBox*>("logAOfAllPhasesCheckBox")->isChecked());
    auto* table = window.findChild<QTableWidget*>("pointTable");
    QVERIFY(!table->accessibleName().isEmpty());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Movable sections let users drag columns around, and the order test relies on Save and Copy
    // all following that dragged order.
    QVERIFY(table->horizontalHeader()->sectionsMovable());

    // Without a model the list is empty rather than a crash.
    window.ShowForModel();
    // With no model, ShowForModel leaves the table with zero columns.
    QCOMPARE(table->columnCount(), 0);
}

void PointListWindowTest::ColumnsFollowTheDiagram_data() {
    QTest::addColumn<int>("system");  // 0 fe-o, 1 fe-cr-o, 2 fe-cr-o with W, 3 generated 4D
    QTest::addColumn<QStringList>("header");
    // There is one phase column per diagram dimension: two in 2D, three in 3D or on a fixed plane,
    // and four for the generated 4D system.
    QTest::newRow("2D: two phase columns")
        << 0 << QStringList{"mu(Fe)", "log a(O2)", "Phase 1", "Phase 2"};
    QTest::newRow("3D: three") << 1 << QStringList{"mu(Fe)",  "mu(Cr)",  "log a(O2)",
                                                   "Phase 1", "Phase 2", "Phase 3"};
    QTest::newRow("projection axis without Z: a fixed plane, three")
        << 2 << QStringList{"mu(Fe)", "log a(O2)", "mu(Cr)", "Phase 1", "Phase 2", "Phase 3"};
    QTest::newRow("projection axis, no cut plane: four")
        << 3 << QStringList{"mu(E1)",  "mu(E2)",  "mu(E3)",  "mu(E4)",
                            "Phase 1", "Phase 2", "Phase 3", "Phase 4"};
}

void PointListWindowTest::ColumnsFollowTheDiagram() {
    QFETCH(int, system);
    QFETCH(QStringList, header);
    std::unique_ptr<molvex::SystemModel> model;
    switch (system) {
        case 0: model = molvex::WorkedExampleModel(); break;
        case 1: model = molvex::ExampleModel("fe-cr-o.csv"); break;
        case 2: model = molvex::ExampleModel("fe-cr-o.csv", Axes("1", "3", "none", "2")); break;
        // The default case covers row 3, the generated system.
        default: model = molvex::MakeGeneratedSystem(4, 12, 3); break;
    }
    QVERIFY(model != nullptr);
    ShownList list(std::move(model));
    QCOMPARE(list.Header(), header);
    QVERIFY(list.Table().rowCount() > 0);
    // The vertical header numbers the rows from 1, not 0.
    QCOMPARE(list.Table().model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    // The phase columns name phases or limit planes, never cut planes.
    const int coordinates = header.indexOf(QStringLiteral("Phase 1"));
    for (int row = 0; row < list.Table().rowCount(); ++row) {
        for (int column = coordinates; column < header.size(); ++column)
            QVERIFY(!list.Cell(row, column).isEmpty());
    }

    // The check box adds a log a column per phase, and takes them away again.
    const auto& phases = list.Model().DiagramPhases();
    list.LogACheckBox().setChecked(true);
    // Ticking the box changes the table at once. With n diagram phases, a 4-column 2D header grows
    // to 4 + n columns, and the first added column is named after the first diagram phase.
    QCOMPARE(list.Table().columnCount(), header.size() + static_cast<int>(phases.size()));
    QCOMPARE(list.Header().at(header.size()),
             QStringLiteral("log a(%1)").arg(QString::fromStdString(phases.front()->Name())));
    list.LogACheckBox().setChecked(false);
    // Unticking restores exactly the original header and nothing else.
    QCOMPARE(list.Header(), header);
}

void PointListWindowTest::InverseAxesShowReciprocals() {
    auto model = molvex::WorkedExampleModel();
    QVERIFY(model != nullptr);
    // The header shows the axis's display label as given, and the first cell shows ShowNumber(1 /
    // X) of the first model point, so the reciprocal goes through the same formatting as any other
    // number.
    model->AxisAt(0).SetShowInverse(true);
    model->AxisAt(0).SetDisplayLabel("1/mu(Fe)");
    ShownList list(std::move(model));
    QCOMPARE(list.Header().at(0), QStringLiteral("1/mu(Fe)"));
    QVERIFY(list.Table().rowCount() > 0);
    const auto& point = *list.Model().Points().front();
    QCOMPARE(list.Cell(0, 0), molvex::ShowNumber(1 / point.X));
    QCOMPARE(list.Cell(0, 1), molvex::ShowNumber(point.Y));
}

void PointListWindowTest::CopyAllGivesTextAndHtml() {
    ShownList list(molvex::WorkedExampleModel());
    // The name holds angle brackets and a tab. The table was filled when the list was built, so
    // ShowForModel is called again to pick up the new name.
    list.Model().PhaseAt(3).SetName("Fe<2>O\t3");
    list.window->ShowForModel();
    QTest::mouseClick(list.window->findChild<QPushButton*>("copyAllButton"), Qt::LeftButton);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasText());
    QVERIFY(copied->hasHtml());
    // Header row with an empty corner, then numbered rows; every line CR LF.
    QCOMPARE(copied->text(),
             QStringLiteral("\tmu(Fe)\tlog a(O2)\tPhase 1\tPhase 2\r\n"
                            "1\t-26.894\t-80\tlog a(O2) lower limit\t\"Fe<2>O\t3\"\r\n"
                            "2\t-200\t-39.814\tmu(Fe) lower limit\t\"Fe<2>O\t3\"\r\n"));
    const QString html = copied->html();
    QVERIFY(html.contains(QStringLiteral("<tr><th></th><th>mu(Fe)</th><th>log a(O2)</th>")));
    QVERIFY(html.contains(QStringLiteral("<tr><td>1</td><td>-26.894</td>")));
    // HTML escapes the angle brackets as entities but keeps the tab and adds no quotes.
    QVERIFY(html.contains(QStringLiteral("<td>Fe&lt;2&gt;O\t3</td>")));
}

void PointListWindowTest::SaveSeparatesByExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Tab files have no row numbers and no corner cell, end lines with LF only, and leave "Fe,O"
    // unquoted because it holds no tab. Comma files quote it because it holds the separator.
    const QString tabs = QStringLiteral(
        "mu(Fe)\tlog a(O2)\tPhase 1\tPhase 2\n"
        "-26.894\t-80\tlog a(O2) lower limit\tFe,O\n"
        "-200\t-39.814\tmu(Fe) lower limit\tFe,O\n");
    const QString commas = QStringLiteral(
        "mu(Fe),log a(O2),Phase 1,Phase 2\n"
        "-26.894,-80,log a(O2) lower limit,\"Fe,O\"\n"
        "-200,-39.814,mu(Fe) lower limit,\"Fe,O\"\n");
    QTest::newRow(".txt: tabs") << "list.txt" << tabs;
    // The extension check ignores case. Only .txt selects tabs; .csv, .dat and a name with no
    // extension all get commas.
    QTest::newRow(".TXT: tabs") << "LIST.TXT" << tabs;
    QTest::newRow(".csv: commas, the name quoted") << "list.csv" << commas;
    QTest::newRow(".dat: commas") << "list.dat" << commas;
    QTest::newRow("no extension: commas") << "list" << commas;
}

void PointListWindowTest::SaveSeparatesByExtension() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    ShownList list(molvex::WorkedExampleModel());
    list.Model().PhaseAt(3).SetName("Fe,O");  // Fe2O3, the one phase on the list
    list.window->ShowForModel();
    QCOMPARE(list.Saved(name), expected);
}

void PointListWindowTest::FilesUseAPointUnderADecimalComma() {
    // Under German, the table shows a decimal comma (-26,894), while the saved CSV must still use
    // '.'.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ShownList list(molvex::WorkedExampleModel());
    list.LogACheckBox().setChecked(true);
    QCOMPARE(list.Cell(0, 0), QStringLiteral("-26,894"));
    const QString saved = list.Saved(QStringLiteral("list.csv"));
    const QStringList lines = saved.split(QLatin1Char('\n'));
    QCOMPARE(lines.at(1).left(20), QStringLiteral("-26.894,-80,log a(O2"));
    // Every line keeps its columns: no number's comma splits one.
    for (const QString& line : lines.mid(0, lines.size() - 1))
        QCOMPARE(line.count(QLatin1Char(',')), list.Table().columnCount() - 1);
    // The clipboard takes the numbers as the table shows them.
    list.window->CopyAll();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("1\t-26,894\t-80\t")));
}

void PointListWindowTest::SaveKeepsTheUsersColumnOrder() {
    ShownList list(molvex::WorkedExampleModel());
    // Moving the first column after the second, and the second row before the first, makes Save
    // write log a(O2) first and the second point's values on the first line.
    list.Table().horizontalHeader()->moveSection(0, 1);
    list.Table().verticalHeader()->moveSection(1, 0);
    QCOMPARE(list.Saved(QStringLiteral("list.csv")),
             QStringLiteral("log a(O2),mu(Fe),Phase 1,Phase 2\n"
                            "-39.814,-200,mu(Fe) lower limit,Fe2O3\n"
                            "-80,-26.894,log a(O2) lower limit,Fe2O3\n"));
    list.window->CopyAll();
    // The clipboard follows the same visual order, and the moved row keeps its own label "2".
    QVERIFY(QApplication::clipboard()->text().startsWith(
        QStringLiteral("\tlog a(O2)\tmu(Fe)\tPhase 1\tPhase 2\r\n2\t-39.814\t-200\t")));
    // Shown again, the table starts in its own order.
    list.window->ShowForModel();
    QVERIFY(list.Saved(QStringLiteral("again.csv")).startsWith(QStringLiteral("mu(Fe),")));
}

void PointListWindowTest::SaveButtonAsksForANameWithCsvByDefault() {
    ShownList list(molvex::WorkedExampleModel());
    // One scripted answer picks points.csv in the test folder, and the click must raise exactly
    // one file-name prompt.
    molvex::ScriptedPrompts prompts{
        molvex::ChosenFile{list.folder.filePath(QStringLiteral("points.csv"))}};
    // The folder set here is the one the prompt is expected to start in.
    list.window->SetSaveFolder(list.folder.path());
    QTest::mouseClick(list.window->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    QCOMPARE(prompts.Kinds(), QList<molvex::Prompted>{molvex::Prompted::FileName});
    const molvex::FileQuestion& asked = prompts.Asked()[0].File;
    QCOMPARE(asked.Folder, list.folder.path());
    // CSV is listed first, then tab-separated, JSON and all files, and "csv" is the suffix added
    // to a name typed without one.
    QCOMPARE(asked.Filters,
             (QStringList{"Comma-separated values (*.csv) (*.csv)",
                          "Tab-separated values (*.txt) (*.txt)",
                          "JSON for scripts (*.json) (*.json)", "All files (*.*) (*)"}));
    QCOMPARE(asked.DefaultSuffix, QStringLiteral("csv"));
    QFile file(list.folder.filePath(QStringLiteral("points.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The chosen .csv name gets the comma format.
    QVERIFY(file.readAll().startsWith("mu(Fe),log a(O2),Phase 1,Phase 2\n"));
}

void PointListWindowTest::AFailedWriteIsReported_data() {
    // The failing-save rows come from the shared helper, with list.csv as the file name.
    AddFailedSaveRows({QStringLiteral("list.csv")});
}

void PointListWindowTest::AFailedWriteIsReported() {
    ShownList list(molvex::WorkedExampleModel());
    // The lambda captures the list by reference, which holds because CheckFailedSave runs inside
    // this scope.
    CheckFailedSave(list.folder.path(),
                    [&list](const QString& path) { return list.window->SaveTo(path); });
}

// The table's own words are shown in the language of the window; files keep
// the English ones, which the command line writes too.
void PointListWindowTest::WordsFollowTheLanguageFilesStayEnglish() {
    ShownList list(molvex::WorkedExampleModel());
    // The expectations show this translator wraps each string it translates in square brackets.
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Installing a translator queues LanguageChange events, and flushing them here lets the window
    // retranslate before it is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QStringList header = list.Header();
    const QString limit = list.Cell(0, 2);
    const QString saved = list.Saved(QStringLiteral("list.csv"));
    list.window->CopyAll();
    const QString copied = QApplication::clipboard()->text();
    // Removal comes before any check, so a failing QCOMPARE, which returns early, cannot leave the
    // translator installed for later tests.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    // The axis labels are not translated; only the table's own words (the phase column titles and
    // limit names) are.
    QCOMPARE(header, (QStringList{"mu(Fe)", "log a(O2)", "[Phase 1]", "[Phase 2]"}));
    QCOMPARE(limit, QStringLiteral("[log a(O2) lower limit]"));
    QVERIFY2(copied.startsWith(QStringLiteral("\tmu(Fe)\tlog a(O2)\t[Phase 1]\t[Phase 2]\r\n"
                                              "1\t-26.894\t-80\t[log a(O2) lower limit]\t")),
             qPrintable(copied));
    // The saved file keeps the English words, unlike the clipboard, which takes the translated
    // ones as the table shows them.
    QVERIFY2(saved.startsWith(QStringLiteral("mu(Fe),log a(O2),Phase 1,Phase 2\n"
                                             "-26.894,-80,log a(O2) lower limit,")),
             qPrintable(saved));
    // Once the translator is removed, the header is back in English.
    QCOMPARE(list.Header(), (QStringList{"mu(Fe)", "log a(O2)", "Phase 1", "Phase 2"}));
}

void PointListWindowTest::LabelsLeftOutAreSaid() {
    ShownList list(molvex::WorkedExampleModel());
    const QLabel& note = *list.window->findChild<QLabel*>("labelsLeftOutLabel");
    // isHidden checks only the label's own flag, while isVisible also needs the window shown,
    // which ShowForModel has done.
    QVERIFY(note.isHidden());
    list.window->SetLabelsLeftOut({QStringLiteral("Fe3O4"), QStringLiteral("FeO")});
    QVERIFY(note.isVisible());
    // The names follow ": " in the order given, separated by ", ".
    QVERIFY2(note.text().endsWith(QStringLiteral(": Fe3O4, FeO")), qPrintable(note.text()));
    // An empty list hides the note again.
    list.window->SetLabelsLeftOut({});
    QVERIFY(note.isHidden());
}

// QTEST_MAIN creates the application object that the widgets and clipboard need, then runs each
// test slot in turn.
QTEST_MAIN(PointListWindowTest)
#include "point_list_window_test.moc"
