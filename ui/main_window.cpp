// The main window's frame: start-up, the page flow with Back and Next, files
// dropped onto the window, the language, the About box and the close question.
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "core/data_table.h"
#include "forms/ui_main_window.h"
#include "ui/accessible_combo_box.h"
#include "ui/debug_log.h"
#include "ui/diagram_output.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/message_box.h"
#include "ui/options.h"
#include "ui/pages/axis_page.h"
#include "ui/pages/data_page.h"
#include "ui/pages/display_tab.h"
#include "ui/pages/output_tab.h"
#include "ui/pages/parameters_tab.h"
#include "ui/pages/phase_settings_tab.h"
#include "ui/translations_folder.h"
#include "ui/version_text.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/guide_window.h"
#include "ui/windows/point_list_window.h"
#include "ui/windows/window_placement.h"

namespace molvex {

namespace {

// Existing settings files keep the language under this key: it never changes.
const QString kLanguageKey = QStringLiteral("MainForm/Language");
const QString kJapanese = QStringLiteral("ja_JP");

// The narrowest a window opened beside the main window becomes to stay clear
// of it; a narrower screen has it cover the main window's inner edge.
constexpr int kLeastWidthBeside = 400;

}  // namespace

MainWindow::MainWindow(const QString& settings_file_path, const QStringList& arguments,
                       QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::MainWindow>()),
      settings_(settings_file_path),
      arguments_(arguments) {
    InstallAccessibleComboBoxes();
    ui_->setupUi(this);
    ShowPage(Page::Data);
    AddPagesAndWindows();
    ConnectSignals();
}

namespace {

// The controller tabs are taller than the window's smallest size: each
// scrolls there rather than squeezing its rows into each other.
void PutInScrollingTab(QWidget* tab, QWidget* content) {
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(tab);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    content->setMinimumHeight(content->sizeHint().height());
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    layout->addWidget(scroll);
}

}  // namespace

void MainWindow::AddPagesAndWindows() {
    data_page_ = new DataPage(ui_->dataPage);
    ui_->dataPageLayout->addWidget(data_page_);
    axis_page_ = new AxisPage(document_, ui_->axisPage);
    ui_->axisPageLayout->addWidget(axis_page_);
    display_tab_ = new DisplayTab(document_);
    PutInScrollingTab(ui_->displayTab, display_tab_);
    phase_settings_tab_ = new PhaseSettingsTab(document_);
    PutInScrollingTab(ui_->phaseSettingsTab, phase_settings_tab_);
    parameters_tab_ = new ParametersTab(document_);
    PutInScrollingTab(ui_->parametersAndCuttingTab, parameters_tab_);
    output_tab_ = new OutputTab;
    PutInScrollingTab(ui_->outputTab, output_tab_);
    diagram_window_ = std::make_unique<DiagramWindow>(document_);
}

MainWindow::~MainWindow() = default;

void MainWindow::ConnectSignals() {
    connect(ui_->nextButton, &QPushButton::clicked, this, &MainWindow::GoToNextPage);
    connect(ui_->backButton, &QPushButton::clicked, this, &MainWindow::GoToPreviousPage);
    connect(ui_->pageStack, &QStackedWidget::currentChanged, this, &MainWindow::HandlePageChange);
    connect(ui_->controllerTabs, &QTabWidget::currentChanged, this,
            &MainWindow::HandleControllerTabChange);
    connect(ui_->englishAction, &QAction::triggered, this, &MainWindow::SwitchToEnglish);
    connect(ui_->japaneseAction, &QAction::triggered, this, &MainWindow::SwitchToJapanese);
    connect(ui_->aboutAction, &QAction::triggered, this, &MainWindow::ShowAbout);
    connect(ui_->userGuideAction, &QAction::triggered, this, &MainWindow::ShowUserGuide);
    connect(ui_->optionsAction, &QAction::triggered, this,
            [this] { ShowOptionsDialog(this, settings_, document_); });
    connect(data_page_, &DataPage::FileLoaded, this, &MainWindow::FollowLoadedFile);
    connect(data_page_, &DataPage::FileNameChanged, this, &MainWindow::ShowCaption);
    connect(data_page_, &DataPage::UnsavedEditsChanged, this, &MainWindow::setWindowModified);
    connect(axis_page_, &AxisPage::DisplayAxesChosen, display_tab_, &DisplayTab::StartWithAutoZoom);
    connect(output_tab_, &OutputTab::OutputRequested, this, &MainWindow::RunOutputCommand);
    connect(diagram_window_.get(), &DiagramWindow::OutputRequested, this,
            &MainWindow::RunOutputCommand);
    connect(diagram_window_.get(), &DiagramWindow::BackRequested, this,
            &MainWindow::GoToPreviousPage);
    connect(diagram_window_.get(), &DiagramWindow::ViewPlaneRequested, display_tab_,
            [this](ViewPlane plane) { display_tab_->ShowViewPlane(static_cast<int>(plane)); });
}

QString MainWindow::Caption() const { return QStringLiteral("Molvex " MOLVEX_VERSION); }

// Saves start where the table is: a new table not yet saved has no folder,
// and the dialog starts in the working folder.
QString MainWindow::TableFolder() const {
    return table_file_name_.isEmpty() ? QString() : QFileInfo(table_file_name_).absolutePath();
}

void MainWindow::ShowCaption(const QString& file_name) {
    table_file_name_ = file_name;
    QString caption = Caption();
    if (!file_name.isEmpty()) {
        // A "[*]" in the name is shown as it is, not taken for the mark.
        caption += QStringLiteral(" - ") + QFileInfo(file_name).fileName().replace(
                                               QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    }
    // Qt shows the placeholder as "*" while the grid has unsaved edits and
    // hides it otherwise.
    setWindowTitle(caption + QStringLiteral("[*]"));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    PrepareFirstShow();
}

// The first show, before the window is first painted.
void MainWindow::PrepareFirstShow() {
    // Where the diagram window will fit beside it.
    if (const QScreen* shown_on = screen()) {
        move(PairStart(shown_on->availableGeometry(), frameGeometry().size(),
                       diagram_window_->frameGeometry().size()));
    }
    // Only shown: the file keeps what it holds.
    ShowLanguage(settings_.Value(kLanguageKey).toString());
    ShowCaption(QString());
    // Once the window is on screen, so that a box about the settings or the
    // file has a window to stand on.
    QMetaObject::invokeMethod(this, &MainWindow::FinishStartUp, Qt::QueuedConnection);
}

void MainWindow::FinishStartUp() {
    settings_.ReportOpening(this);
    if (!arguments_.isEmpty()) LoadDataFile(arguments_.first());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved edits in the grid are the question that matters; without them
    // the usual one.
    const bool quit = data_page_->HasUnsavedEdits() ? data_page_->SettleUnsavedEditsBeforeQuitting()
                                                    : Confirm(this, tr("Quit Molvex?"));
    if (quit) {
        // The diagram window refuses to close on its own: it goes with this one.
        diagram_window_->hide();
        event->accept();
    } else {
        event->ignore();
    }
}

// ---- Data page ----

bool MainWindow::LoadDataFile(const QString& file_name) { return data_page_->LoadFile(file_name); }

bool MainWindow::SaveDataFile(const QString& file_name) { return data_page_->Save(file_name); }

bool MainWindow::HasUnsavedEdits() const { return data_page_->HasUnsavedEdits(); }

void MainWindow::FollowLoadedFile() {
    // The user may have chosen to read the table as soon as it is open.
    if (CurrentPage() == Page::Data && ReadOptions(settings_).GoToNextPageOnOpen) GoToNextPage();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList file_names;
    // Something not on this computer is named as dropped, and cannot be read.
    for (const QUrl& url : event->mimeData()->urls())
        file_names << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    event->acceptProposedAction();
    OpenDroppedFiles(file_names);
}

void MainWindow::OpenDroppedFiles(const QStringList& file_names) {
    if (CurrentPage() != Page::Data) {
        ShowMessage(this, MessageKind::Information,
                    tr("Please go back to the first page and do this again."));
        return;
    }
    if (!file_names.isEmpty()) LoadDataFile(file_names.first());
}

// ---- Language ----

void MainWindow::SetLanguage(const QString& code) {
    ShowLanguage(code);
    settings_.SetValue(kLanguageKey, code);
    settings_.Write(this);
}

void MainWindow::ShowLanguage(const QString& code) {
    language_ = code;
    if (guide_window_) guide_window_->ShowLanguage(code);
    QCoreApplication::removeTranslator(&program_translator_);
    QCoreApplication::removeTranslator(&qt_translator_);
    if (!code.isEmpty()) {
        // A language without a catalogue leaves the texts as they are.
        const QLocale language(code);
        if (program_translator_.load(language, QStringLiteral("molvex"), QStringLiteral("_"),
                                     TranslationsFolder(QCoreApplication::applicationDirPath()))) {
            QCoreApplication::installTranslator(&program_translator_);
        }
        // Qt's own texts: the buttons of message boxes, the file dialogs.
        if (qt_translator_.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(&qt_translator_);
        }
    }
    // Every open window is retranslated now, not when the event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::Retranslate() {
    // The caption carries the version and the file name, not the form's text.
    const QString caption = windowTitle();
    ui_->retranslateUi(this);
    setWindowTitle(caption);
}

void MainWindow::SwitchToEnglish() { SetLanguage(QString()); }

void MainWindow::SwitchToJapanese() { SetLanguage(kJapanese); }

void MainWindow::ShowAbout() { ShowMessage(this, MessageKind::Information, VersionLine()); }

void MainWindow::ShowUserGuide() {
    if (!guide_window_) {
        guide_window_ = std::make_unique<GuideWindow>(
            GuideFolder(QCoreApplication::applicationDirPath()), this);
    }
    guide_window_->ShowGuide(language_);
}

// ---- Page flow ----

MainWindow::Page MainWindow::CurrentPage() const {
    return static_cast<Page>(ui_->pageStack->currentIndex());
}

void MainWindow::ShowPage(Page page) { ui_->pageStack->setCurrentIndex(static_cast<int>(page)); }

void MainWindow::GoToNextPage() {
    switch (CurrentPage()) {
        case Page::Data: CreateModelFromGrid(); break;
        case Page::Axes:
            if (!axis_page_->ApplyPhaseSelection()) return;
            axis_page_->Leave();
            ui_->nextButton->setEnabled(false);
            ShowPage(Page::Controller);
            break;
        default: break;
    }
}

void MainWindow::CreateModelFromGrid() {
    const DataTable rows = data_page_->Rows();
    DataTableResult result = ReadDataTable(rows, RandomSeed::Clock());
    ShowReaderMessages(result.Messages, rows);
    if (!result.System) return;
    // Every new model starts with the user's colours, fonts and frame.
    ApplyOptions(ReadOptions(settings_), *result.System);
    document_.SetModel(std::move(result.System));
    ShowPage(Page::Axes);
    axis_page_->Enter();
    ui_->backButton->setEnabled(true);
}

void MainWindow::ShowReaderMessages(const std::vector<UserMessage>& messages,
                                    const DataTable& rows) {
    // A table in another encoding fails with a message about its contents
    // that does not say why: the hint goes under the first message.
    QString hint = messages.empty() ? QString() : DataPage::EncodingHint(rows);
    for (const UserMessage& message : messages) {
        QString text = UserMessageText(message);
        if (!hint.isEmpty()) text += '\n' + std::exchange(hint, {});
        ShowMessage(this, message.Kind, text);
    }
}

void MainWindow::GoToPreviousPage() {
    switch (CurrentPage()) {
        case Page::Axes:
            document_.SetModel(nullptr);
            ShowPage(Page::Data);
            ui_->nextButton->setEnabled(true);
            ui_->backButton->setEnabled(false);
            break;
        case Page::Controller:
            if (!Confirm(this,
                         tr("Close the diagram window and go back to the axis setting page?")))
                return;
            diagram_window_->hide();
            ShowPage(Page::Axes);
            ui_->nextButton->setEnabled(true);
            ui_->backButton->setEnabled(true);
            // The model stays: the page shows its choices again.
            axis_page_->Enter();
            break;
        default: break;
    }
}

void MainWindow::HandlePageChange(int index) {
    if (static_cast<Page>(index) == Page::Controller) ShowControllerPage();
}

void MainWindow::HandleControllerTabChange(int index) {
    QWidget* tab = ui_->controllerTabs->widget(index);
    if (tab == ui_->phaseSettingsTab) ShowPhaseSettingsTab();
    if (tab == ui_->parametersAndCuttingTab) parameters_tab_->RefreshCutsIfStale();
}

void MainWindow::ShowControllerPage() {
    qCDebug(MolvexLog, "Controller page shown.");
    display_tab_->Enter();
    phase_settings_tab_->Enter();
    parameters_tab_->Enter();
    // Beside this window the first time; afterwards where the user left it.
    if (!diagram_window_placed_) {
        MoveBeside(*diagram_window_, *this, kLeastWidthBeside);
        diagram_window_placed_ = true;
    }
    diagram_window_->ShowForModel();
}

void MainWindow::RunOutputCommand(OutputCommand command) {
    // What is copied, saved or listed is what the window shows, brought up to
    // date first (or not at all when the user stops the search).
    if (!document_.BringUpToDate()) return;
    const QImage& picture = diagram_window_->View()->Image();
    switch (command) {
        case OutputCommand::CopyImage: CopyDiagramImage(this, document_, picture); break;
        case OutputCommand::SaveImage:
            SaveDiagramImage(this, document_, picture, TableFolder());
            break;
        case OutputCommand::PrintImage: PrintDiagram(this, document_); break;
        case OutputCommand::ShowPointList:
            if (!point_list_window_) {
                point_list_window_ = std::make_unique<PointListWindow>(document_, this);
                MoveBeside(*point_list_window_, *this, kLeastWidthBeside);
            }
            point_list_window_->SetSaveFolder(TableFolder());
            point_list_window_->SetLabelsLeftOut(
                PhaseLabelsLeftOut(*document_.Model(), picture.size()));
            point_list_window_->ShowForModel();
            break;
        case OutputCommand::ShowConditions:
            if (!conditions_window_) {
                conditions_window_ = std::make_unique<ConditionsWindow>(document_, this);
                MoveBeside(*conditions_window_, *this, kLeastWidthBeside);
            }
            conditions_window_->SetSaveFolder(TableFolder());
            conditions_window_->ShowForModel();
            break;
        case OutputCommand::ShowOptions: ShowOptionsDialog(this, settings_, document_); break;
    }
}

void MainWindow::ShowPhaseSettingsTab() {
    qCDebug(MolvexLog, "Phase settings tab shown.");
    phase_settings_tab_->ShowIfStale();
}

}  // namespace molvex
