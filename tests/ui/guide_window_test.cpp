// The user guide's window driven headless: where the guide is found, the
// page in the program's language, the pictures and links of every page, and
// the Help menu of the main window that opens it.
#include "ui/windows/guide_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "ui/main_window.h"

using molvex::GuideWindow;

namespace {

const QString kGuide = QStringLiteral(MOLVEX_GUIDE_DIR);

QString PageName(const GuideWindow& window) {
    const QFileInfo page(window.Page().toLocalFile());
    return page.dir().dirName() + QLatin1Char('/') + page.fileName();
}

QTextBrowser& Browser(GuideWindow& window) {
    return *window.findChild<QTextBrowser*>(QStringLiteral("guideBrowser"));
}

// A file with its folders.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class GuideWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void FoundBesideTheProgramOrInstalled();
    void LanguageCodeChoosesTheFolder_data();
    void LanguageCodeChoosesTheFolder();
    void ShowsTheContentsInTheLanguageAndKeepsThePageWhenItChanges();
    void LinksAndPicturesOfEveryPageResolve();
    void BothLanguagesHaveTheSamePages();
    void AMissingGuideIsSaidInTheWindow();
    void HelpMenuOpensTheGuideAndScreenReadersReachIt();
};

void GuideWindowTest::initTestCase() {
    // The main window's settings fall back to a folder of the test mode.
    QStandardPaths::setTestModeEnabled(true);
}

void GuideWindowTest::FoundBesideTheProgramOrInstalled() {
    QTemporaryDir build;
    Touch(build.filePath(QStringLiteral("bin/guide/en/index.md")));
    QCOMPARE(molvex::GuideFolder(build.filePath(QStringLiteral("bin"))),
             build.filePath(QStringLiteral("bin/guide")));

    QTemporaryDir installed;
    QDir().mkpath(installed.filePath(QStringLiteral("bin")));
    Touch(installed.filePath(QStringLiteral("share/molvex/guide/en/index.md")));
    QCOMPARE(molvex::GuideFolder(installed.filePath(QStringLiteral("bin"))),
             installed.filePath(QStringLiteral("share/molvex/guide")));

    // A folder named guide without the pages is no guide.
    QTemporaryDir neither;
    QDir().mkpath(neither.filePath(QStringLiteral("bin/guide/en")));
    QCOMPARE(molvex::GuideFolder(neither.filePath(QStringLiteral("bin"))), QString());
}

void GuideWindowTest::LanguageCodeChoosesTheFolder_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("folder");
    QTest::newRow("English") << QString() << "en";
    QTest::newRow("Japanese") << "ja_JP"
                              << "ja";
    QTest::newRow("a language without pages") << "de_DE"
                                              << "en";
}

void GuideWindowTest::LanguageCodeChoosesTheFolder() {
    QFETCH(QString, code);
    QFETCH(QString, folder);
    QCOMPARE(molvex::GuideLanguageFolder(code), folder);
}

void GuideWindowTest::ShowsTheContentsInTheLanguageAndKeepsThePageWhenItChanges() {
    GuideWindow window(kGuide);
    window.ShowGuide(QStringLiteral("ja_JP"));
    QVERIFY(window.isVisible());
    QCOMPARE(PageName(window), QStringLiteral("ja/index.md"));
    QVERIFY(Browser(window).toPlainText().contains(QStringLiteral("Molvex 利用ガイド")));

    // As a click on the link does: relative to the page shown.
    Browser(window).setSource(window.Page().resolved(QUrl(QStringLiteral("ellingham-fe-o.md"))));
    QCOMPARE(PageName(window), QStringLiteral("ja/ellingham-fe-o.md"));
    window.ShowLanguage(QString());
    QCOMPARE(PageName(window), QStringLiteral("en/ellingham-fe-o.md"));
    QVERIFY(Browser(window).toPlainText().contains(QStringLiteral("The textbook lines")));
    // Read as Markdown: the headings' marks are gone.
    QVERIFY(!Browser(window).toPlainText().contains(QStringLiteral("## ")));

    // Back returns through the pages seen; Contents goes to the first page.
    auto* back = window.findChild<QPushButton*>(QStringLiteral("guideBackButton"));
    QVERIFY(back->isEnabled());
    window.findChild<QPushButton*>(QStringLiteral("guideContentsButton"))->click();
    QCOMPARE(PageName(window), QStringLiteral("en/index.md"));
    back->click();
    QCOMPARE(PageName(window), QStringLiteral("en/ellingham-fe-o.md"));
}

// Every relative link of every page names a page or a picture of the guide,
// and the browser loads every picture the pages show.
void GuideWindowTest::LinksAndPicturesOfEveryPageResolve() {
    const QRegularExpression link(QStringLiteral(R"(\]\(([^)#]+)\))"));
    GuideWindow window(kGuide);
    int pictures = 0;
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ja")}) {
        const QDir folder(kGuide + QLatin1Char('/') + language);
        for (const QString& page : folder.entryList({QStringLiteral("*.md")}, QDir::Files)) {
            QFile file(folder.filePath(page));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            Browser(window).setSource(QUrl::fromLocalFile(folder.filePath(page)));
            for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
                const QString target = match.captured(1);
                if (target.startsWith(QStringLiteral("http"))) continue;
                QVERIFY2(QFileInfo::exists(folder.filePath(target)),
                         qPrintable(language + "/" + page + " links to a missing " + target));
                if (!target.endsWith(QStringLiteral(".png"))) continue;
                const QVariant image =
                    Browser(window).loadResource(QTextDocument::ImageResource, QUrl(target));
                QVERIFY2(!image.isNull(), qPrintable(language + "/" + page + ": " + target));
                ++pictures;
            }
        }
    }
    QVERIFY(pictures > 0);
}

void GuideWindowTest::BothLanguagesHaveTheSamePages() {
    const QStringList english = QDir(kGuide + QStringLiteral("/en")).entryList(QDir::Files);
    QVERIFY(english.contains(QStringLiteral("index.md")));
    QCOMPARE(QDir(kGuide + QStringLiteral("/ja")).entryList(QDir::Files), english);
}

void GuideWindowTest::AMissingGuideIsSaidInTheWindow() {
    GuideWindow window{QString()};
    window.ShowGuide(QString());
    QVERIFY(Browser(window).toPlainText().contains(QStringLiteral("was not found")));
}

void GuideWindowTest::HelpMenuOpensTheGuideAndScreenReadersReachIt() {
    QTemporaryDir dir;
    molvex::MainWindow main_window(dir.filePath(QStringLiteral("settings.ini")), {});
    auto* action = main_window.findChild<QAction*>(QStringLiteral("userGuideAction"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("User guide (&U)"));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F1));
    action->trigger();
    auto* window = main_window.findChild<GuideWindow*>();
    QVERIFY(window && window->isVisible());
    // The build puts the guide beside the program, where it is found.
    QCOMPARE(PageName(*window), QStringLiteral("en/index.md"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Molvex user guide"));
    QCOMPARE(Browser(*window).accessibleName(), QStringLiteral("User guide page"));

    // The language of the program turns the open page.
    main_window.findChild<QAction*>(QStringLiteral("japaneseAction"))->trigger();
    QCOMPARE(PageName(*window), QStringLiteral("ja/index.md"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Molvex 利用ガイド"));
    main_window.findChild<QAction*>(QStringLiteral("englishAction"))->trigger();
}

QTEST_MAIN(GuideWindowTest)
#include "guide_window_test.moc"
