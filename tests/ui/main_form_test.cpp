// The main window driven headless: the page flow and its questions, the
// reader's messages, the data grid with its encodings, saving, dropped files,
// the command line and the language. Every test has its own settings file.
#include "ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ui/radio_group.h"
#include "ui/settings_file.h"

using molvex::TMainForm;

namespace {

const QString kCaption = QStringLiteral("Molvex " MOLVEX_VERSION);
const QString kWorkedExample = QStringLiteral(MOLVEX_EXAMPLES_DIR "/fe-o.csv");
const QString kLanguageKey = QStringLiteral("MainForm/Language");

// Answers the next modal message box with `button` and keeps what it said.
// Armed before the step that opens the box, which blocks in the box's own
// event loop until the answer comes.
class ModalAnswer {
  public:
    explicit ModalAnswer(QMessageBox::StandardButton button) {
        QObject::connect(&Poll, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            Poll.stop();
            Seen = true;
            Text = box->text();
            Icon = box->icon();
            box->button(button)->click();
        });
        Poll.start(10);
    }

    bool Seen = false;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;

  private:
    QTimer Poll;
};

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadingFillsTheGrid();
    void nextReadsTheTableAndBackFreesTheModel_data();
    void nextReadsTheTableAndBackFreesTheModel();
    void controllerPageAsksBeforeGoingBack();
    void brokenTableShowsTheReadersMessageAndStays_data();
    void brokenTableShowsTheReadersMessageAndStays();
    void noToQuitKeepsTheProgramRunning();
    void droppedFile_data();
    void droppedFile();
    void dropOnTheAxisPageIsRefused();
    void commandLineFile_data();
    void commandLineFile();
    void windowsEncodingRoundTrip();
    void saveThenReloadReadsTheSameTable();
    void movedRowsAreSavedWhereTheyWereMoved();
    void failedOpenAndSaveKeepTheGridAndCaption();
    void keyRowsAreMarkedAsTheUserTypes_data();
    void keyRowsAreMarkedAsTheUserTypes();
    void languageSwitchIsLiveStoredAndRestored();
    void aboutBoxNamesVersionAndBuildDate();
    void settingsFileFallsBackToTheUsersFolder();

  private:
    void ShowNewForm(const QStringList& arguments = {});
    QString SettingsPath() const { return Dir->filePath(QStringLiteral("settings.ini")); }
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& path) const;
    void Drop(const QStringList& paths);
    void Click(const char* button) {
        QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    }
    int Page() { return Child<QStackedWidget>("PageCtrlMain")->currentIndex(); }
    QTableWidget* Grid() { return Child<QTableWidget>("sgData"); }
    // The text of a data cell; grid row 1 is the table's row 0.
    QString Cell(int row, int column) {
        const QTableWidgetItem* item = Grid()->item(row, column);
        return item ? item->text() : QString();
    }

    template <typename T>
    T* Child(const char* name) {
        T* child = Form->findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) qFatal("no child %s", name);
        return child;
    }

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMainForm> Form;
};

void MainFormTest::initTestCase() {
    // Keeps the fallback settings folder away from the real user's folder.
    QStandardPaths::setTestModeEnabled(true);
}

void MainFormTest::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    ShowNewForm();
}

void MainFormTest::cleanup() {
    Form.reset();
    Dir.reset();
    QLocale::setDefault(QLocale::system());
}

void MainFormTest::ShowNewForm(const QStringList& arguments) {
    Form.reset();
    Form = std::make_unique<TMainForm>(SettingsPath(), arguments);
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    // The command-line file is loaded once the event loop runs.
    QCoreApplication::sendPostedEvents(Form.get(), QEvent::MetaCall);
}

QString MainFormTest::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = Dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write");
    return path;
}

QByteArray MainFormTest::ReadFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read");
    return file.readAll();
}

void MainFormTest::Drop(const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    // Qt delivers a drop to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drop);
}

void MainFormTest::loadingFillsTheGrid() {
    const QByteArray longText(300, 'w');
    const QString path =
        WriteFile(QStringLiteral("table.csv"), "a,b,c\r\n\"x,y\"\n\nend," + longText + ",\n");
    Form->LoadDataFile(path);

    // Four lines and six empty rows; one empty column right of the widest line.
    QCOMPARE(Grid()->rowCount(), 10);
    QCOMPARE(Grid()->columnCount(), 4);
    QCOMPARE(Cell(0, 0), "a");
    QCOMPARE(Cell(0, 2), "c");
    QCOMPARE(Cell(1, 0), "\"x");
    QCOMPARE(Cell(1, 1), "y\"");
    QCOMPARE(Cell(2, 0), "");
    QCOMPARE(Cell(3, 0), "end");
    QCOMPARE(Cell(3, 2), "");
    QCOMPARE(Grid()->columnWidth(1), 200);
    QCOMPARE(Grid()->columnWidth(3), 18);
    QCOMPARE(Child<QLineEdit>("editFileName")->text(), path);
    QCOMPARE(Form->windowTitle(), kCaption + " - table.csv");
}

void MainFormTest::nextReadsTheTableAndBackFreesTheModel_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("temperatureAxisChoice");
    QTest::newRow("constant temperature") << kWorkedExample << false;
    QTest::newRow("temperature-dependent data")
        << QStringLiteral(MOLVEX_EXAMPLES_DIR "/fe-o-t.csv") << true;
}

void MainFormTest::nextReadsTheTableAndBackFreesTheModel() {
    QFETCH(QString, file);
    QFETCH(bool, temperatureAxisChoice);
    Form->LoadDataFile(file);

    Click("btnNext");
    QCOMPARE(Page(), 1);
    QVERIFY(Form->Model() != nullptr);
    QCOMPARE(Form->Model()->Dimension, 2);
    QCOMPARE(Form->Model()->pChemPhase.size(), std::size_t{4});
    auto* tempAxis = Child<molvex::TRadioGroup>("rgTempAxis");
    QCOMPARE(tempAxis->ItemIndex(), 0);
    QCOMPARE(tempAxis->isEnabled(), temperatureAxisChoice);
    QVERIFY(Child<QPushButton>("btnBack")->isEnabled());

    Click("btnBack");
    QCOMPARE(Page(), 0);
    QVERIFY(Form->Model() == nullptr);
    QVERIFY(Child<QPushButton>("btnNext")->isEnabled());
    QVERIFY(!Child<QPushButton>("btnBack")->isEnabled());
}

void MainFormTest::controllerPageAsksBeforeGoingBack() {
    Form->LoadDataFile(kWorkedExample);
    Click("btnNext");
    const molvex::TMolvexSystem* model = Form->Model();
    QLoggingCategory::setFilterRules(QStringLiteral("molvex.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "TabSheet3Show called.");
    Click("btnNext");
    QCOMPARE(Page(), 2);
    QVERIFY(!Child<QPushButton>("btnNext")->isEnabled());
    QTest::ignoreMessage(QtDebugMsg, "TabSheet5Show called.");
    Child<QTabWidget>("PageCtrlController")->setCurrentIndex(1);
    QLoggingCategory::setFilterRules(QString());

    {
        ModalAnswer no(QMessageBox::No);
        Click("btnBack");
        QCOMPARE(no.Text, "Close the diagram window and go back to the axis setting page?");
        QCOMPARE(no.Icon, QMessageBox::Question);
        QCOMPARE(Page(), 2);
    }
    {
        ModalAnswer yes(QMessageBox::Yes);
        Click("btnBack");
        QVERIFY(yes.Seen);
    }
    // The model is kept: Next goes on with it rather than reading the grid again.
    QCOMPARE(Page(), 1);
    QCOMPARE(Form->Model(), model);
    QVERIFY(Child<QPushButton>("btnNext")->isEnabled());
    QVERIFY(Child<QPushButton>("btnBack")->isEnabled());
}

void MainFormTest::brokenTableShowsTheReadersMessageAndStays_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("no phase") << QByteArray("Dimension,2\nT,300\n") << "No phase data found."
                              << QMessageBox::Warning;
    QTest::newRow("newer version")
        << QByteArray("Version,3.5\nPhase,A,1,0,0\n")
        << "Newer version of Molvex is required for reading this file." << QMessageBox::Warning;
    QTest::newRow("not a number") << QByteArray("Dimension,2\nT,300\nPhase,A,1,0, abc \n")
                                  << "\"abc\" is an invalid float" << QMessageBox::Critical;
}

void MainFormTest::brokenTableShowsTheReadersMessageAndStays() {
    QFETCH(QByteArray, table);
    QFETCH(QString, message);
    QFETCH(QMessageBox::Icon, icon);
    Form->LoadDataFile(WriteFile(QStringLiteral("broken.csv"), table));

    ModalAnswer ok(QMessageBox::Ok);
    Click("btnNext");
    QCOMPARE(ok.Text, message);
    QCOMPARE(ok.Icon, icon);
    QCOMPARE(Page(), 0);
    QVERIFY(Form->Model() == nullptr);
    QVERIFY(!Child<QPushButton>("btnBack")->isEnabled());
}

void MainFormTest::noToQuitKeepsTheProgramRunning() {
    Form->LoadDataFile(kWorkedExample);
    Click("btnNext");
    {
        ModalAnswer no(QMessageBox::No);
        QVERIFY(!Form->close());
        QCOMPARE(no.Text, "Quit Molvex?");
    }
    QVERIFY(Form->isVisible());
    QCOMPARE(Page(), 1);
    QVERIFY(Form->Model() != nullptr);

    ModalAnswer yes(QMessageBox::Yes);
    QVERIFY(Form->close());
}

void MainFormTest::droppedFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("capital CSV") << "DATA.CSV" << true;
    QTest::newRow("txt") << "notes.Txt" << true;
    QTest::newRow("other extension") << "data.dat" << false;
}

void MainFormTest::droppedFile() {
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    const QString first = WriteFile(name, "Phase,A\n");
    const QString second = WriteFile(QStringLiteral("second.csv"), "Phase,B\n");

    ModalAnswer unexpected(QMessageBox::Ok);
    Drop({first, second});
    QCOMPARE(Child<QLineEdit>("editFileName")->text(), loaded ? first : QString());
    QCOMPARE(Cell(0, 1), loaded ? "A" : "");
    QTest::qWait(50);
    QVERIFY(!unexpected.Seen);
}

void MainFormTest::dropOnTheAxisPageIsRefused() {
    Form->LoadDataFile(kWorkedExample);
    Click("btnNext");
    const QString dropped = WriteFile(QStringLiteral("DATA.CSV"), "Phase,A\n");

    ModalAnswer ok(QMessageBox::Ok);
    Drop({dropped});
    QCOMPARE(ok.Text, "Please go back to the first page and do this again.");
    QCOMPARE(ok.Icon, QMessageBox::Information);
    QCOMPARE(Page(), 1);
    QCOMPARE(Child<QLineEdit>("editFileName")->text(), kWorkedExample);
}

void MainFormTest::commandLineFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("TXT in capitals") << "TABLE.TXT" << true;
    QTest::newRow("other extension") << "table.dat" << false;
}

void MainFormTest::commandLineFile() {
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    const QString path = WriteFile(name, "Phase,A\n");
    ShowNewForm({path, QStringLiteral("ignored.csv")});
    QCOMPARE(Child<QLineEdit>("editFileName")->text(), loaded ? path : QString());
    QCOMPARE(Form->windowTitle(), loaded ? kCaption + " - " + name : kCaption);
}

void MainFormTest::windowsEncodingRoundTrip() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // "DiagramName,鉄の系" with the name in CP932, as a Japanese Windows
    // program writes it.
    const QByteArray table = "DiagramName,\x93\x53\x82\xcc\x8c\x6e\r\nPhase,A,1,0,0\r\n";
    const QString path = WriteFile(QStringLiteral("cp932.csv"), table);
    Form->LoadDataFile(path);
    const QString asLoaded = Cell(0, 1);
    auto* encoding = Child<QComboBox>("cbEncoding");

    encoding->setCurrentIndex(1);
    QCOMPARE(Cell(0, 1), QString::fromUtf8("鉄の系"));
    encoding->setCurrentIndex(0);
    QCOMPARE(Cell(0, 1), asLoaded);

    // Saved without a conversion, the bytes are the file's own.
    const QString saved = Dir->filePath(QStringLiteral("saved.csv"));
    QVERIFY(Form->SaveDataFile(saved));
    QVERIFY(ReadFile(saved).contains("\r\nDiagramName,\x93\x53\x82\xcc\x8c\x6e,"));

    // Typed in while "Windows" is shown, a cell is saved in the code page.
    encoding->setCurrentIndex(1);
    Grid()->item(1, 1)->setText(QString::fromUtf8("相"));
    QVERIFY(Form->SaveDataFile(saved));
    QVERIFY(ReadFile(saved).contains("\r\nPhase,\x91\x8a,1,"));

    // Every load starts again in UTF-8.
    Form->LoadDataFile(path);
    QCOMPARE(encoding->currentIndex(), 0);
    QCOMPARE(Cell(0, 1), asLoaded);
}

void MainFormTest::saveThenReloadReadsTheSameTable() {
    Form->LoadDataFile(kWorkedExample);
    const int columns = Grid()->columnCount();
    const QString saved = Dir->filePath(QStringLiteral("saved.csv"));
    QVERIFY(Form->SaveDataFile(saved));
    QCOMPARE(Child<QLineEdit>("editFileName")->text(), saved);
    QCOMPARE(Form->windowTitle(), kCaption + " - saved.csv");

    QList<QByteArray> lines = ReadFile(saved).split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());  // every line ends with CR LF
    QList<QByteArray> original = ReadFile(kWorkedExample).trimmed().split('\n');
    QCOMPARE(lines.size(), original.size() + 7);
    const QByteArray emptyRow = QByteArray(columns - 1, ',') + '\r';
    QCOMPARE(lines.first(), emptyRow);  // the fixed row
    for (int i = 0; i < 6; ++i) QCOMPARE(lines[lines.size() - 1 - i], emptyRow);
    for (int i = 0; i < original.size(); ++i) {
        QByteArray line = lines[i + 1];
        QCOMPARE(line.count(','), columns - 1);
        while (line.endsWith(',') || line.endsWith('\r')) line.chop(1);
        QCOMPARE(line, original[i].trimmed());
    }

    Form->LoadDataFile(saved);
    Click("btnNext");
    QVERIFY(Form->Model() != nullptr);
    QCOMPARE(QString::fromStdString(Form->Model()->DiagramName), "Fe-O system");
    QCOMPARE(Form->Model()->pChemPhase.size(), std::size_t{4});
}

void MainFormTest::movedRowsAreSavedWhereTheyWereMoved() {
    Form->LoadDataFile(WriteFile(QStringLiteral("rows.csv"), "first\nsecond\nthird\n"));
    Grid()->verticalHeader()->moveSection(2, 0);
    const QString saved = Dir->filePath(QStringLiteral("moved.csv"));
    QVERIFY(Form->SaveDataFile(saved));
    QVERIFY(ReadFile(saved).startsWith(",\r\nthird,\r\nfirst,\r\nsecond,\r\n"));

    // A new table starts in the file's own order.
    Form->LoadDataFile(saved);
    QVERIFY(Form->SaveDataFile(saved));
    QVERIFY(ReadFile(saved).startsWith(",\r\n,\r\nthird,\r\nfirst,\r\n"));
}

void MainFormTest::failedOpenAndSaveKeepTheGridAndCaption() {
    Form->LoadDataFile(kWorkedExample);
    Grid()->item(0, 0)->setText(QStringLiteral("edited"));
    const QString caption = Form->windowTitle();

    {
        ModalAnswer error(QMessageBox::Ok);
        Form->LoadDataFile(QStringLiteral("/nonexistent/table.csv"));
        QVERIFY(error.Text.startsWith("The file \"/nonexistent/table.csv\" cannot be read.\n"));
        QCOMPARE(error.Icon, QMessageBox::Critical);
    }
    QCOMPARE(Cell(0, 0), "edited");
    QCOMPARE(Form->windowTitle(), caption);
    QCOMPARE(Child<QLineEdit>("editFileName")->text(), kWorkedExample);

    ModalAnswer error(QMessageBox::Ok);
    QVERIFY(!Form->SaveDataFile(QStringLiteral("/nonexistent/saved.csv")));
    QVERIFY(error.Text.startsWith("The file \"/nonexistent/saved.csv\" cannot be written.\n"));
    QCOMPARE(Form->windowTitle(), caption);
    QCOMPARE(Child<QLineEdit>("editFileName")->text(), kWorkedExample);
}

void MainFormTest::keyRowsAreMarkedAsTheUserTypes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("mark");
    const QVariant yellow = QBrush(QColor(255, 255, 0));
    const QVariant green = QBrush(QColor(0, 255, 0));
    QTest::newRow("phase in lower case") << "phase" << yellow;
    QTest::newRow("key with blanks") << " Version " << green;
    QTest::newRow("short key") << "t" << green;
    QTest::newRow("not a key") << "Phases" << QVariant();
}

void MainFormTest::keyRowsAreMarkedAsTheUserTypes() {
    QFETCH(QString, typed);
    QFETCH(QVariant, mark);
    Form->LoadDataFile(WriteFile(QStringLiteral("notes.csv"), "a note\n"));
    const auto markOf = [this](int row) {
        return Grid()->model()->headerData(row, Qt::Vertical, Qt::BackgroundRole);
    };
    QCOMPARE(markOf(0), QVariant());

    Grid()->item(0, 0)->setText(typed);
    QCOMPARE(markOf(0), mark);
    // A row that had no cell yet gets one from the editor.
    Grid()->model()->setData(Grid()->model()->index(1, 0), typed);
    QCOMPARE(markOf(1), mark);
}

void MainFormTest::languageSwitchIsLiveStoredAndRestored() {
    Form->LoadDataFile(kWorkedExample);
    const QString caption = Form->windowTitle();
    auto* tempAxis = Child<molvex::TRadioGroup>("rgTempAxis");

    Child<QAction>("mnuJapanese")->trigger();
    QCOMPARE(Child<QPushButton>("btnNext")->text(), QString::fromUtf8("次へ"));
    QCOMPARE(tempAxis->Items().first(), QString::fromUtf8("なし"));
    QCOMPARE(Form->windowTitle(), caption);
    QCOMPARE(QSettings(SettingsPath(), QSettings::IniFormat).value(kLanguageKey), "ja_JP");
    {
        // The core's messages follow the language too.
        Form->LoadDataFile(WriteFile(QStringLiteral("empty.csv"), "Dimension,2\n"));
        ModalAnswer ok(QMessageBox::Ok);
        Click("btnNext");
        QCOMPARE(ok.Text, QString::fromUtf8("相のデータが見つかりません。"));
    }

    ShowNewForm();
    QCOMPARE(Child<QPushButton>("btnNext")->text(), QString::fromUtf8("次へ"));

    Child<QAction>("mnuEnglish")->trigger();
    QCOMPARE(Child<QPushButton>("btnNext")->text(), "Next");
    QCOMPARE(Child<molvex::TRadioGroup>("rgTempAxis")->Items(),
             QStringList({"None", "(Advanced) Use T axis", "(Advanced) Use 1/T axis"}));
    QCOMPARE(QSettings(SettingsPath(), QSettings::IniFormat).value(kLanguageKey), "");
}

void MainFormTest::aboutBoxNamesVersionAndBuildDate() {
    ModalAnswer ok(QMessageBox::Ok);
    Child<QAction>("mnuAbout")->trigger();
    QCOMPARE(ok.Icon, QMessageBox::Information);
    static const QRegularExpression form(
        QStringLiteral("^Molvex 3\\.4\\.3\\.2 \\(built on "
                       "(Jan\\.|Feb\\.|Mar\\.|Apr\\.|May|Jun\\.|Jul\\.|Aug\\.|Sep\\.|Oct\\.|"
                       "Nov\\.|Dec\\.) [1-9][0-9]?, [0-9]{4}\\)$"));
    QVERIFY2(form.match(ok.Text).hasMatch(), qPrintable(ok.Text));
}

void MainFormTest::settingsFileFallsBackToTheUsersFolder() {
    QCOMPARE(molvex::SettingsFilePath(Dir->path()), Dir->filePath(QStringLiteral("settings.ini")));
    const QString fallback = molvex::SettingsFilePath(QStringLiteral("/nonexistent/program"));
    QVERIFY2(fallback.endsWith(QStringLiteral("/Molvex/settings.ini")), qPrintable(fallback));
    QVERIFY(!fallback.startsWith(QStringLiteral("/nonexistent")));
}

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
