// Each cell keeps the bytes that a file holds for it. The grid shows them as
// UTF-8 or as the Windows code page of the user's locale, so switching the
// encoding back and forth, or saving a file that was never converted, gives
// back exactly the bytes that were loaded, even when they are not valid text
// in the shown encoding.
#include "ui/pages/data_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "core/code_page.h"
#include "core/data_table.h"
#include "core/entry_import.h"
#include "forms/ui_data_page.h"
#include "ui/code_page.h"
#include "ui/message_box.h"
#include "ui/prompts.h"
#include "ui/save_file.h"

namespace molvex {

namespace {

constexpr int kCellBytesRole = Qt::UserRole;
constexpr int kMinColumnWidth = 18;
constexpr int kMaxColumnWidth = 200;
constexpr int kColumnPadding = 10;
// Below the last line of a file the grid keeps six empty rows to type into.
constexpr int kSpareRows = 6;

QByteArray AnsiCodePage() { return AnsiCodePageOf(QLocale()); }

QByteArray ToQBytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

std::string ToStdBytes(const QByteArray& bytes) { return std::string(View(bytes)); }

// Known keys are marked in the fixed column: settings rows green, phases yellow.
QVariant KeyRowBrush(DataKey key) {
    switch (key) {
        case DataKey::None: return {};
        case DataKey::Phase: return QBrush(QColor(255, 255, 0));
        default: return QBrush(QColor(0, 255, 0));
    }
}

// The fixed column: a row's key mark fills its whole cell, whatever the
// style's own header look.
class KeyMarkHeader : public QHeaderView {
public:
    explicit KeyMarkHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override {
        QHeaderView::paintSection(painter, rect, logical_index);
        const QVariant mark = model()->headerData(logical_index, orientation(), Qt::BackgroundRole);
        if (mark.canConvert<QBrush>())
            painter->fillRect(rect.adjusted(0, 0, -1, -1), mark.value<QBrush>());
    }
};

QStringList DataFileFilters() {
    // The parenthesised patterns at the end are Qt's; the dialog hides them.
    return {QCoreApplication::translate("molvex::MainWindow", "Data files (*.csv; *.txt)") +
                QStringLiteral(" (*.csv *.txt)"),
            QCoreApplication::translate("molvex::MainWindow", "All files (*.*)") +
                QStringLiteral(" (*)")};
}

// Open takes the files of computed entries too, which are imported.
QStringList OpenFilters() {
    QStringList filters = DataFileFilters();
    filters.insert(
        1, QCoreApplication::translate("molvex::DataPage", "Computed entries (*.json; *.csv)") +
               QStringLiteral(" (*.json *.csv)"));
    return filters;
}

}  // namespace

DataPage::DataPage(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::DataPage>()) {
    ui_->setupUi(this);
    SetupGrid();
    ConnectSignals();
}

DataPage::~DataPage() = default;

void DataPage::ConnectSignals() {
    connect(ui_->openButton, &QPushButton::clicked, this, &DataPage::ChooseFileToOpen);
    connect(ui_->saveButton, &QPushButton::clicked, this, &DataPage::ChooseFileToSave);
    connect(ui_->encodingCombo, &QComboBox::currentIndexChanged, this,
            &DataPage::ShowCellsInEncoding);
    connect(ui_->dataGrid, &QTableWidget::itemChanged, this, &DataPage::StoreEditedCell);
    connect(ui_->dataGrid->verticalHeader(), &QHeaderView::sectionMoved, this,
            &DataPage::NoteMovedRow);
}

void DataPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ui_->retranslateUi(this);
    QWidget::changeEvent(event);
}

bool DataPage::IsDataFileName(const QString& file_name) {
    const QString suffix = QFileInfo(file_name).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("txt") ||
           suffix == QLatin1String("json");
}

void DataPage::SetupGrid() {
    QTableWidget* grid = ui_->dataGrid;
    // The headers are the fixed row and column: they hold no data, stay in
    // view, and the fixed column carries the key marks.
    auto* rows = new KeyMarkHeader(grid);
    grid->setVerticalHeader(rows);
    rows->setSectionsClickable(true);
    rows->setHighlightSections(true);
    rows->setSectionsMovable(true);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(kMinColumnWidth);
    rows->setDefaultSectionSize(std::max(kMinColumnWidth, grid->fontMetrics().height() + 4));
    rows->setFixedWidth(kMinColumnWidth);
    QHeaderView* columns = grid->horizontalHeader();
    columns->setMinimumSectionSize(kMinColumnWidth);
    columns->setDefaultSectionSize(kMinColumnWidth);
    ResetHeaders();
}

void DataPage::ResetHeaders() {
    QTableWidget* grid = ui_->dataGrid;
    grid->setHorizontalHeaderLabels(QStringList(grid->columnCount(), QString()));
    for (int row = 0; row < grid->rowCount(); ++row) MarkKeyRow(row);
}

// ---- Loading ----

void DataPage::ChooseFileToOpen() {
    const QString file_name =
        CurrentPrompts().AskFileName(this, {.Access = FileAccess::Open,
                                            .Title = tr("Open"),
                                            .Folder = QFileInfo(ui_->fileNameEdit->text()).path(),
                                            .Filters = OpenFilters()});
    if (!file_name.isEmpty()) LoadFile(file_name);
}

bool DataPage::LoadFile(const QString& file_name) {
    // A file of another kind is refused before it is read: it may be large,
    // and its lines would only fill the grid with noise.
    if (QFileInfo(file_name).isFile() && !IsDataFileName(file_name)) {
        ShowMessage(this, MessageKind::Error,
                    tr("The file \"%1\" cannot be opened.\nMolvex opens data files ending "
                       "in .csv, .txt or .json only.")
                        .arg(QDir::toNativeSeparators(file_name)));
        return false;
    }
    // Read before asking about the edits: a file that cannot be read leaves
    // the grid, and any edits in it, as they were, without a question.
    std::optional<std::string> bytes = ReadDataFile(file_name);
    if (!bytes) return false;
    if (IsEntryFile(file_name, *bytes)) return LoadEntries(file_name, *bytes);
    switch (SettleUnsavedEdits(file_name)) {
        case EditsBeforeOpen::Kept: return false;
        case EditsBeforeOpen::Saved:
            // The edits may have gone into this very file.
            bytes = ReadDataFile(file_name);
            if (!bytes) return false;
            break;
        default: break;
    }
    FillGrid(SplitDataFile(*bytes));
    SetUnsavedEdits(false);
    ShowFileName(file_name);
    emit FileLoaded();
    return true;
}

bool DataPage::IsEntryFile(const QString& file_name, const std::string& bytes) {
    return QFileInfo(file_name).suffix().toLower() == QLatin1String("json") ||
           IsEntryCsv(SplitDataFile(bytes).Rows);
}

bool DataPage::LoadEntries(const QString& file_name, const std::string& bytes) {
    EntryImportOptions options;
    options.Source = ToStdBytes(QFileInfo(file_name).fileName().toUtf8());
    const EntryImportResult imported = ImportEntryFile(bytes, options);
    if (imported.Refusal) {
        ShowUserMessage(this, *imported.Refusal);
        return false;
    }
    if (SettleUnsavedEdits(file_name) == EditsBeforeOpen::Kept) return false;
    // The generated table belongs to no file yet: Save asks for its name, so
    // that the entries are never overwritten by a table.
    FillGrid(SplitDataFile(JoinDataFile(imported.Rows)));
    SetUnsavedEdits(true);
    ShowFileName(QString());
    emit FileLoaded();
    return true;
}

std::optional<std::string> DataPage::ReadDataFile(const QString& file_name) {
    FileBytes file = ReadFileBytes(ToStdBytes(QFile::encodeName(file_name)));
    if (!file.Ok) {
        ShowMessage(this, MessageKind::Error,
                    tr("The file \"%1\" cannot be read.\n%2")
                        .arg(QDir::toNativeSeparators(file_name),
                             QString::fromLocal8Bit(file.Error.c_str())));
        return std::nullopt;
    }
    return std::move(file.Bytes);
}

DataPage::EditsBeforeOpen DataPage::SettleUnsavedEdits(const QString& file_name) {
    if (!unsaved_edits_) return EditsBeforeOpen::None;
    const QString current = ui_->fileNameEdit->text();
    const QString opened = QFileInfo(file_name).fileName();
    return AskAboutUnsavedEdits(
        current.isEmpty() ? tr("Save the table in the grid before opening \"%1\"?").arg(opened)
                          : tr("Save the changes to \"%1\" before opening \"%2\"?")
                                .arg(QFileInfo(current).fileName(), opened));
}

bool DataPage::SettleUnsavedEditsBeforeQuitting() {
    if (!unsaved_edits_) return true;
    const QString current = ui_->fileNameEdit->text();
    return AskAboutUnsavedEdits(current.isEmpty()
                                    ? tr("Save the table in the grid before quitting?")
                                    : tr("Save the changes to \"%1\" before quitting?")
                                          .arg(QFileInfo(current).fileName())) !=
           EditsBeforeOpen::Kept;
}

DataPage::EditsBeforeOpen DataPage::AskAboutUnsavedEdits(const QString& question) {
    const QString current = ui_->fileNameEdit->text();
    switch (CurrentPrompts().AskToSave(this, question)) {
        case SaveAnswer::Save: {
            // Into the file the edits came from; a grid typed from scratch
            // asks for a name.
            const bool saved = current.isEmpty() ? ChooseFileToSave() : Save(current);
            return saved ? EditsBeforeOpen::Saved : EditsBeforeOpen::Kept;
        }
        case SaveAnswer::Discard: return EditsBeforeOpen::Discarded;
        case SaveAnswer::Cancel: break;
    }
    return EditsBeforeOpen::Kept;
}

void DataPage::SetUnsavedEdits(bool unsaved) {
    unsaved_edits_ = unsaved;
    emit UnsavedEditsChanged(unsaved);
}

void DataPage::FillGrid(const DataFileContents& contents) {
    // Every load starts in UTF-8; the encoding choice then has nothing to convert.
    shown_encoding_ = Encoding::Utf8;
    ui_->encodingCombo->setCurrentIndex(static_cast<int>(Encoding::Utf8));

    QTableWidget* grid = ui_->dataGrid;
    const QSignalBlocker blocker(grid);
    grid->clearContents();
    grid->setRowCount(0);  // also forgets how the rows of the last table were moved
    grid->setRowCount(static_cast<int>(contents.Rows.size()) + kSpareRows);
    grid->setColumnCount(contents.GridColumnCount - 1);
    for (int row = 0; row < static_cast<int>(contents.Rows.size()); ++row) {
        const DataRow& fields = contents.Rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(fields.size()); ++column) {
            const std::string& field = fields[static_cast<std::size_t>(column)];
            if (!field.empty()) grid->setItem(row, column, NewCell(ToQBytes(field)));
        }
    }
    ResetHeaders();
    SizeColumns();
}

QTableWidgetItem* DataPage::NewCell(const QByteArray& bytes) {
    auto* item = new QTableWidgetItem;
    item->setData(kCellBytesRole, bytes);
    ShowCellText(item);
    return item;
}

void DataPage::ShowCellText(QTableWidgetItem* item) {
    const QByteArray bytes = item->data(kCellBytesRole).toByteArray();
    item->setText(shown_encoding_ == Encoding::Windows ? DecodeCodePage(bytes, AnsiCodePage())
                                                       : QString::fromUtf8(bytes));
}

void DataPage::SizeColumns() {
    QTableWidget* grid = ui_->dataGrid;
    const QFontMetrics metrics(grid->font());
    for (int column = 0; column < grid->columnCount(); ++column) {
        int text_width = 0;
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (const QTableWidgetItem* item = grid->item(row, column))
                text_width = std::max(text_width, metrics.horizontalAdvance(item->text()));
        }
        grid->setColumnWidth(
            column, std::clamp(text_width + kColumnPadding, kMinColumnWidth, kMaxColumnWidth));
    }
}

void DataPage::ShowFileName(const QString& file_name) {
    ui_->fileNameEdit->setText(file_name);
    emit FileNameChanged(file_name);
}

// ---- Editing ----

void DataPage::StoreEditedCell(QTableWidgetItem* item) {
    {
        const QSignalBlocker blocker(ui_->dataGrid);
        const QByteArray bytes = shown_encoding_ == Encoding::Windows
                                     ? EncodeCodePage(item->text(), AnsiCodePage())
                                     : item->text().toUtf8();
        // An editor left without a change, or on an empty cell left empty,
        // is not an edit.
        if (bytes != item->data(kCellBytesRole).toByteArray()) SetUnsavedEdits(true);
        item->setData(kCellBytesRole, bytes);
        // Show what a file will hold: a character that the Windows code page
        // lacks is saved, and now shown, as '?'.
        ShowCellText(item);
    }
    MarkKeyRow(item->row());
}

// A moved row is saved where it now stands.
void DataPage::NoteMovedRow() { SetUnsavedEdits(true); }

void DataPage::MarkKeyRow(int row) {
    QTableWidget* grid = ui_->dataGrid;
    QTableWidgetItem* mark = grid->verticalHeaderItem(row);
    if (mark == nullptr) {
        mark = new QTableWidgetItem;
        grid->setVerticalHeaderItem(row, mark);
    }
    const QTableWidgetItem* key = grid->item(row, 0);
    const QByteArray key_text = key ? key->text().toUtf8() : QByteArray();
    mark->setData(Qt::BackgroundRole, KeyRowBrush(KeyOfField(View(key_text))));
}

void DataPage::ShowCellsInEncoding(int index) {
    const auto encoding = static_cast<Encoding>(index);
    if (encoding == shown_encoding_) return;
    shown_encoding_ = encoding;
    QTableWidget* grid = ui_->dataGrid;
    const QSignalBlocker blocker(grid);
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (QTableWidgetItem* item = grid->item(row, column)) ShowCellText(item);
        }
    }
}

DataTable DataPage::Rows() const { return GridRows(CellForm::Utf8Text); }

DataTable DataPage::GridRows(CellForm form) const {
    const QTableWidget* grid = ui_->dataGrid;
    const QHeaderView* order = grid->verticalHeader();
    DataTable rows;
    for (int shown = 0; shown < grid->rowCount(); ++shown) {
        const int row = order->logicalIndex(shown);
        DataRow fields;
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QTableWidgetItem* item = grid->item(row, column);
            QByteArray cell;
            if (item != nullptr) {
                cell = form == CellForm::Utf8Text && shown_encoding_ == Encoding::Windows
                           ? item->text().toUtf8()
                           : item->data(kCellBytesRole).toByteArray();
            }
            fields.push_back(ToStdBytes(cell));
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

// ---- Saving ----

bool DataPage::ChooseFileToSave() {
    const QFileInfo current(ui_->fileNameEdit->text());
    const QString file_name =
        CurrentPrompts().AskFileName(this, {.Title = tr("Save"),
                                            .Folder = current.path(),
                                            .OfferedName = current.fileName(),
                                            .Filters = DataFileFilters(),
                                            .DefaultSuffix = QStringLiteral("csv")});
    return !file_name.isEmpty() && Save(file_name);
}

bool DataPage::Save(const QString& file_name) {
    DataTable rows = GridRows(CellForm::FileBytes);
    // The fixed row is written too, as a line of commas.
    rows.insert(rows.begin(), DataRow(static_cast<std::size_t>(ui_->dataGrid->columnCount())));
    // A failed write is reported there and leaves the existing file whole.
    if (!WriteWholeFile(this, file_name, JoinDataFile(rows))) return false;
    SetUnsavedEdits(false);
    ShowFileName(file_name);
    return true;
}

// ---- The reader's view ----

QString DataPage::EncodingHint(const DataTable& rows) {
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

}  // namespace molvex
