// The main window's frame: start-up, the page flow with Back and Next, the
// language, the About box and the close question. The data page is in
// data_page.cpp.
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "build_date.h"
#include "core/code_page.h"
#include "core/data_table.h"
#include "forms/ui_main_window.h"
#include "ui/accessible_combo_box.h"
#include "ui/debug_log.h"
#include "ui/diagram_output.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/message_box.h"
#include "ui/options.h"
#include "ui/pages/axis_page.h"
#include "ui/pages/display_tab.h"
#include "ui/pages/output_tab.h"
#include "ui/pages/parameters_tab.h"
#include "ui/pages/phase_settings_tab.h"
#include "ui/translations_folder.h"
#include "ui/widgets/diagram_view.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/point_list_window.h"

namespace molvex {

namespace {

// Existing settings files keep the language under this key: it never changes.
const QString kLanguageKey = QStringLiteral("MainForm/Language");
const QString kJapanese = QStringLiteral("ja_JP");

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
    SetupGrid();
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
    connect(ui_->optionsAction, &QAction::triggered, this,
            [this] { ShowOptionsDialog(this, settings_, document_); });
    connect(ui_->openButton, &QPushButton::clicked, this, &MainWindow::ChooseFileToOpen);
    connect(ui_->saveButton, &QPushButton::clicked, this, &MainWindow::ChooseFileToSave);
    connect(ui_->encodingCombo, &QComboBox::currentIndexChanged, this,
            &MainWindow::ShowCellsInEncoding);
    connect(ui_->dataGrid, &QTableWidget::itemChanged, this, &MainWindow::StoreEditedCell);
    connect(ui_->dataGrid->verticalHeader(), &QHeaderView::sectionMoved, this,
            &MainWindow::NoteMovedRow);
    connect(axis_page_, &AxisPage::DisplayAxesChosen, display_tab_, &DisplayTab::StartWithAutoZoom);
    connect(display_tab_, &DisplayTab::AxisSettingsApplied, parameters_tab_,
            &ParametersTab::MarkCutPageStale);
    connect(parameters_tab_, &ParametersTab::TemperatureChanged, phase_settings_tab_,
            &PhaseSettingsTab::MarkStale);
    connect(output_tab_, &OutputTab::OutputRequested, this, &MainWindow::RunOutputCommand);
    connect(diagram_window_.get(), &DiagramWindow::OutputRequested, this,
            &MainWindow::RunOutputCommand);
    connect(diagram_window_.get(), &DiagramWindow::BackRequested, this,
            &MainWindow::GoToPreviousPage);
    connect(diagram_window_.get(), &DiagramWindow::ViewPlaneRequested, display_tab_,
            [this](ViewPlane plane) { display_tab_->ShowViewPlane(static_cast<int>(plane)); });
}

QString MainWindow::Caption() const { return QStringLiteral("Molvex " MOLVEX_VERSION); }

void MainWindow::ShowCaption(const QString& file_name) {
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
    const EditsBeforeOpen edits = SettleUnsavedEditsBeforeQuitting();
    const bool quit = edits == EditsBeforeOpen::None ? Confirm(this, tr("Quit Molvex?"))
                                                     : edits != EditsBeforeOpen::Kept;
    if (quit) {
        // The diagram window refuses to close on its own: it goes with this one.
        diagram_window_->hide();
        event->accept();
    } else {
        event->ignore();
    }
}

// ---- Language ----

void MainWindow::SetLanguage(const QString& code) {
    ShowLanguage(code);
    settings_.SetValue(kLanguageKey, code);
    settings_.Write(this);
}

void MainWindow::ShowLanguage(const QString& code) {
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

void MainWindow::ShowAbout() {
    ShowMessage(this, MessageKind::Information,
                tr("Molvex %1 (built on %2)")
                    .arg(QStringLiteral(MOLVEX_VERSION), QStringLiteral(MOLVEX_BUILD_DATE)));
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
    const DataTable rows = GridRows(CellForm::Utf8Text);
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

QString MainWindow::EncodingHint(const DataTable& rows) {
    // Joined into lines as a file holds them, so that the line is the one
    // the reader's messages name.
    const std::string text = JoinDataFile(rows);
    if (LooksLikeUtf16(text)) {
        return tr(
            "The table seems to be UTF-16 text, which Molvex does not read. Save it as "
            "UTF-8, or in the Windows code page, and open it again.");
    }
    if (const std::size_t line = FirstInvalidUtf8Line(text); line != 0) {
        return tr("The table is not UTF-8 text (line %1). For a table written in the Windows "
                  "code page, choose \"Windows\" as its encoding.")
            .arg(line);
    }
    return {};
}

void MainWindow::ShowReaderMessages(const std::vector<UserMessage>& messages,
                                    const DataTable& rows) {
    // A table in another encoding fails with a message about its contents
    // that does not say why: the hint goes under the first message.
    QString hint = messages.empty() ? QString() : EncodingHint(rows);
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
    diagram_window_->ShowForModel();
}

void MainWindow::RunOutputCommand(OutputCommand command) {
    // What is copied, saved or listed is what the window shows, brought up to
    // date first (or not at all when the user stops the search).
    if (!document_.BringUpToDate()) return;
    const QImage& picture = diagram_window_->View()->Image();
    switch (command) {
        case OutputCommand::CopyImage: CopyDiagramImage(this, document_, picture); break;
        case OutputCommand::SaveImage: SaveDiagramImage(this, document_, picture); break;
        case OutputCommand::PrintImage: PrintDiagram(this, document_); break;
        case OutputCommand::ShowPointList:
            if (!point_list_window_)
                point_list_window_ = std::make_unique<PointListWindow>(document_, this);
            point_list_window_->ShowForModel();
            break;
        case OutputCommand::ShowConditions:
            if (!conditions_window_)
                conditions_window_ = std::make_unique<ConditionsWindow>(document_, this);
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
