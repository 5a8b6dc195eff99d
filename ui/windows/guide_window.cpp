/*
 * Finds the guide folder, maps a language code to one of the guide's language folders, and shows
 * the guide's Markdown pages in a QTextBrowser with Contents, Back and Forward buttons. ShowGuide
 * opens the contents page the first time and otherwise hands over to ShowLanguage. Both go through
 * ShowPage, which builds the file path from the guide folder, the language folder and the page
 * name, and falls back to the English page. The window keeps the chosen language in language_ and
 * reads the current page back from the browser's source.
 */
#include "ui/windows/guide_window.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace molvex {

namespace {

const QString kContentsPage = QStringLiteral("index.md");
const QString kEnglish = QStringLiteral("en");

// A folder counts as the guide only if its English contents page exists, since ShowPage falls back
// to the English folder for every other language.
bool HoldsGuide(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(kEnglish + QStringLiteral("/") + kContentsPage))
        .isFile();
}

}  // namespace

QString GuideFolder(const QString& program_folder) {
    const QDir program(program_folder);
    // The folders are checked in order, so a build-tree guide beside the program wins over an
    // installed one; cleanPath turns "bin/../share/molvex/guide" into "share/molvex/guide".
    for (const QString& folder : {program.filePath(QStringLiteral("guide")),
                                  program.filePath(QStringLiteral("../share/molvex/guide"))}) {
        if (HoldsGuide(folder)) return QDir::cleanPath(folder);
    }
    return QString();
}

QString GuideLanguageFolder(const QString& language_code) {
    // Any code starting with "ja" ("ja", "ja_JP") gives "ja"; every other code, the empty one
    // included, gives English.
    return language_code.startsWith(QStringLiteral("ja")) ? QStringLiteral("ja") : kEnglish;
}

GuideWindow::GuideWindow(const QString& guide_folder, QWidget* parent)
    : QMainWindow(parent),
      guide_folder_(guide_folder),
      contents_button_(new QPushButton(this)),
      back_button_(new QPushButton(this)),
      forward_button_(new QPushButton(this)),
      browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("GuideWindow"));
    contents_button_->setObjectName(QStringLiteral("guideContentsButton"));
    back_button_->setObjectName(QStringLiteral("guideBackButton"));
    forward_button_->setObjectName(QStringLiteral("guideForwardButton"));
    browser_->setObjectName(QStringLiteral("guideBrowser"));
    // Links to the web open in the user's browser; the guide's own pages here.
    browser_->setOpenExternalLinks(true);
    // There is no history yet. The browser's backwardAvailable and forwardAvailable signals,
    // connected below, enable the buttons once there is.
    back_button_->setEnabled(false);
    forward_button_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_button_);
    buttons->addWidget(back_button_);
    buttons->addWidget(forward_button_);
    buttons->addStretch();
    // A main window of its own, so that screen readers list it as a window.
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    setCentralWidget(page);
    resize(860, 700);

    connect(contents_button_, &QPushButton::clicked, this,
            [this] { ShowPage(language_, kContentsPage); });
    connect(back_button_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_button_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_button_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_button_, &QWidget::setEnabled);
    Retranslate();
}

void GuideWindow::ShowGuide(const QString& language_code) {
    // An empty source means no page has been shown yet, so the language is set here and the
    // contents page opened; later calls keep the current page through ShowLanguage.
    if (Page().isEmpty()) {
        language_ = GuideLanguageFolder(language_code);
        ShowPage(language_, kContentsPage);
    } else {
        ShowLanguage(language_code);
    }
    show();
    raise();
    activateWindow();
}

void GuideWindow::ShowLanguage(const QString& language_code) {
    const QString language = GuideLanguageFolder(language_code);
    // There is nothing to reload when the language is unchanged and a page is already shown.
    if (language == language_ && !Page().isEmpty()) return;
    // Only the file name carries over. With en/install.md shown and "ja_JP" asked for,
    // ja/install.md is shown if it exists; otherwise ShowPage gets the contents page.
    const QString page =
        Page().isEmpty() ? kContentsPage : QFileInfo(Page().toLocalFile()).fileName();
    language_ = language;
    const bool translated = QFileInfo(QDir(guide_folder_).filePath(language + "/" + page)).isFile();
    ShowPage(language, translated ? page : kContentsPage);
}

QUrl GuideWindow::Page() const { return browser_->source(); }

void GuideWindow::ShowPage(const QString& language, const QString& page) {
    if (guide_folder_.isEmpty()) {
        ShowMissingGuide();
        return;
    }
    QString file = QDir(guide_folder_).filePath(language + "/" + page);
    // A page missing from the language folder is taken from the English folder instead, so a
    // missing ja/x.md shows en/x.md.
    if (!QFileInfo(file).isFile()) file = QDir(guide_folder_).filePath(kEnglish + "/" + page);
    browser_->setSource(QUrl::fromLocalFile(file), QTextDocument::MarkdownResource);
}

void GuideWindow::ShowMissingGuide() {
    browser_->setPlainText(
        tr("The user guide was not found. It is installed with the program in "
           "share/molvex/guide and can be read in the folder docs/guide of the sources."));
}

void GuideWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

void GuideWindow::Retranslate() {
    setWindowTitle(tr("Molvex user guide"));
    contents_button_->setText(tr("Contents"));
    back_button_->setText(tr("Back"));
    forward_button_->setText(tr("Forward"));
    browser_->setAccessibleName(tr("User guide page"));
    // The missing-guide text is set again so that its translation follows a language change; the
    // constructor's call shows it at once when no guide was found.
    if (guide_folder_.isEmpty()) ShowMissingGuide();
}

}  // namespace molvex
