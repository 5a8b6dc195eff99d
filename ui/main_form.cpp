// The main window's frame: start-up, the page flow with Back and Next, the
// language, the About box and the close question. The data page is in
// data_page.cpp.
#include "ui/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>

#include "build_date.h"
#include "core/data_table.h"
#include "ui/debug_log.h"
#include "ui/message_box.h"
#include "ui_main_form.h"

namespace molvex {

namespace {

// SetLanguage stores the language code under this key; an empty or missing value means the
// built-in English.
const QString kLanguageKey = QStringLiteral("MainForm/Language");
const QString kJapanese = QStringLiteral("ja_JP");

QString TranslationsFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

}  // namespace

// The settings are opened as an INI file; the stored language is applied only on the first show,
// not here.
TMainForm::TMainForm(const QString& settingsFilePath, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TMainForm>()),
      Settings(settingsFilePath, QSettings::IniFormat),
      Arguments(arguments) {
    ui->setupUi(this);
    // Every session starts on the data page with no model.
    ui->PageCtrlMain->setCurrentIndex(pageData);
    SetChoiceItems();
    SetupGrid();
    ConnectHandlers();
}

TMainForm::~TMainForm() = default;

void TMainForm::ConnectHandlers() {
    connect(ui->btnNext, &QPushButton::clicked, this, &TMainForm::btnNextClick);
    connect(ui->btnBack, &QPushButton::clicked, this, &TMainForm::btnBackClick);
    connect(ui->PageCtrlMain, &QStackedWidget::currentChanged, this,
            &TMainForm::PageCtrlMainChange);
    connect(ui->PageCtrlController, &QTabWidget::currentChanged, this,
            &TMainForm::PageCtrlControllerChange);
    connect(ui->mnuEnglish, &QAction::triggered, this, &TMainForm::mnuEnglishClick);
    connect(ui->mnuJapanese, &QAction::triggered, this, &TMainForm::mnuJapaneseClick);
    connect(ui->mnuAbout, &QAction::triggered, this, &TMainForm::mnuAboutClick);
    connect(ui->btnOpen, &QPushButton::clicked, this, &TMainForm::btnOpenClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &TMainForm::btnSaveClick);
    connect(ui->cbEncoding, &QComboBox::currentIndexChanged, this, &TMainForm::cbEncodingChange);
    // itemChanged fires for changes made by code as well as by typing.
    connect(ui->sgData, &QTableWidget::itemChanged, this, &TMainForm::sgDataSetEditText);
}

QString TMainForm::Caption() const {
    // The version macro is a string literal joined to the text at compile time.
    return QStringLiteral("Molvex " MOLVEX_VERSION);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent comes again after the window is hidden and restored; the flag keeps FormShow to
    // the first show.
    if (Shown) return;
    Shown = true;
    FormShow();
}

// The first show, before the window is first painted.
void TMainForm::FormShow() {
    // A missing key reads as an empty string, which selects English.
    SetLanguage(Settings.value(kLanguageKey).toString());
    setWindowTitle(Caption());
    // Once the window is on screen, so that a box about the file has a
    // window to stand on.
    QMetaObject::invokeMethod(this, &TMainForm::LoadCommandLineFile, Qt::QueuedConnection);
}

void TMainForm::LoadCommandLineFile() {
    // Only the first argument is tried, and only when it has a data file extension; anything else
    // is ignored.
    if (!Arguments.isEmpty() && IsDataFileName(Arguments.first())) LoadDataFile(Arguments.first());
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (Confirm(this, tr("Quit Molvex?"))) {
        event->accept();
    } else {
        // Ignoring the event keeps the window open.
        event->ignore();
    }
}

// ---- Language ----

void TMainForm::SetLanguage(const QString& code) {
    // Both catalogues are removed first so a switch never leaves the previous language installed.
    QCoreApplication::removeTranslator(&ProgramTranslator);
    QCoreApplication::removeTranslator(&QtTranslator);
    // For English nothing is loaded; the removals alone restore the built-in texts.
    if (!code.isEmpty()) {
        // A language without a catalogue leaves the texts as they are.
        const QLocale language(code);
        // With separator "_", QTranslator tries the locale's names from most to least specific,
        // such as molvex_ja_JP.qm, then molvex_ja.qm.
        if (ProgramTranslator.load(language, QStringLiteral("molvex"), QStringLiteral("_"),
                                   TranslationsFolder())) {
            QCoreApplication::installTranslator(&ProgramTranslator);
        }
        // Qt's own texts: the buttons of message boxes, the file dialogs.
        if (QtTranslator.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(&QtTranslator);
        }
    }
    // Every open window is retranslated now, not when the event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The code is stored even when no catalogue loaded, so the next start tries it again.
    Settings.setValue(kLanguageKey, code);
    // sync writes the file now rather than when the settings object is destroyed.
    Settings.sync();
}

void TMainForm::changeEvent(QEvent* event) {
    // Installing or removing a translator posts this event, which the sendPostedEvents call in
    // SetLanguage delivers at once.
    if (event->type() == QEvent::LanguageChange) RetranslateForm();
    QMainWindow::changeEvent(event);
}

void TMainForm::RetranslateForm() {
    // The caption carries the version and the file name, not the form's text.
    const QString caption = windowTitle();
    ui->retranslateUi(this);
    setWindowTitle(caption);
    // These items are set from code, so retranslateUi does not touch them; they are rebuilt here
    // in the new language.
    SetChoiceItems();
}

// List items that come from the program's texts rather than from the form.
void TMainForm::SetChoiceItems() {
    ui->rgTempAxis->SetItems(
        {tr("None"), tr("(Advanced) Use T axis"), tr("(Advanced) Use 1/T axis")});
}

void TMainForm::mnuEnglishClick() {
    // The empty code removes both catalogues and stores English.
    SetLanguage(QString());
}

void TMainForm::mnuJapaneseClick() {
    SetLanguage(kJapanese);
}

void TMainForm::mnuAboutClick() {
    ShowMessage(this, MessageKind::Information,
                tr("Molvex %1 (built on %2)")
                    .arg(QStringLiteral(MOLVEX_VERSION), QStringLiteral(MOLVEX_BUILD_DATE)));
}

// ---- Page flow ----

void TMainForm::btnNextClick() {
    // Next does nothing on the controller page, where it is disabled.
    switch (ui->PageCtrlMain->currentIndex()) {
        case pageData:
            // The page changes only when the read succeeds.
            CreateModelFromGrid();
            break;
        case pageAxes:
            ui->btnNext->setEnabled(false);
            ui->PageCtrlMain->setCurrentIndex(pageController);
            break;
        default:
            break;
    }
}

void TMainForm::CreateModelFromGrid() {
    // Every message is shown, including warnings from a read that succeeds.
    DataTableResult result = ReadDataTable(GridRows(CellForm::Utf8Text));
    for (const UserMessage& message : result.Messages) ShowUserMessage(this, message);
    // On failure the data page stays and any earlier model is kept.
    if (!result.System) return;
    CS = std::move(result.System);
    ui->PageCtrlMain->setCurrentIndex(pageAxes);
    // Each new model starts with the first temperature-axis choice, "None".
    ui->rgTempAxis->SetItemIndex(0);
    // The temperature-axis choice can be used only when the system has a temperature variable.
    ui->rgTempAxis->setEnabled(CS->TVariable);
    ui->btnBack->setEnabled(true);
}

void TMainForm::btnBackClick() {
    switch (ui->PageCtrlMain->currentIndex()) {
        case pageAxes:
            // Dropping the model here keeps Model() null whenever the data page is shown.
            CS.reset();
            ui->PageCtrlMain->setCurrentIndex(pageData);
            ui->btnNext->setEnabled(true);
            ui->btnBack->setEnabled(false);
            break;
        case pageController:
            if (!Confirm(this,
                         tr("Close the diagram window and go back to the axis setting page?")))
                return;
            // The model is kept when going back to the axis page.
            ui->PageCtrlMain->setCurrentIndex(pageAxes);
            ui->btnNext->setEnabled(true);
            ui->btnBack->setEnabled(true);
            break;
        default:
            break;
    }
}

void TMainForm::PageCtrlMainChange(int page) {
    // currentChanged also fires when Next sets the page from code.
    if (page == pageController) TabSheet3Show();
}

void TMainForm::PageCtrlControllerChange(int tab) {
    // The tab is found by its widget rather than by its index, so the order of the tabs does not
    // matter.
    if (ui->PageCtrlController->widget(tab) == ui->TabSheet5) TabSheet5Show();
}

void TMainForm::TabSheet3Show() {
    // Logs only when the lcMolvex debug category is enabled.
    qCDebug(lcMolvex, "TabSheet3Show called.");
}

void TMainForm::TabSheet5Show() {
    qCDebug(lcMolvex, "TabSheet5Show called.");
}

}  // namespace molvex
