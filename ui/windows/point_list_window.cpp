/*
 * Shows the equilibrium points of the document's model in a QTableWidget whose rows and columns
 * the user can drag into a new order, and copies or saves that table. Rebuild fills the grid from
 * ModelTable and translates the table's fixed words through Shown. ArrangedTable builds the same
 * table again from the model and reorders it by the grid's headers, so CopyAll and SaveTo follow
 * what the user sees without reading the grid's cells. Copies are translated and use the shown
 * decimal separator, while saved files keep English words and '.'. The note about left-out labels
 * lives in labels_left_out_ and is redrawn on each set and on each language change.
 */
#include "ui/windows/point_list_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableWidgetItem>

#include "core/domains.h"
#include "core/system_model.h"
#include "forms/ui_point_list_window.h"
#include "render/qt_text.h"
#include "ui/document.h"
#include "ui/number_entry.h"
#include "ui/save_file.h"

namespace molvex {

namespace {

// These are the significant digits of the numbers in the grid, in copies and in saved text tables;
// the JSON export does not use this value.
constexpr int kShownDigits = 5;

// The rows or columns of `cells` in the order a header shows them.
template <typename Cells>
Cells InShownOrder(const Cells& cells, const QHeaderView& header) {
    // When the sizes differ, the cells come back in their own order rather than being indexed by
    // header positions they do not have.
    if (header.count() != static_cast<int>(cells.size())) return cells;
    Cells shown;
    shown.reserve(cells.size());
    // logicalIndex maps a screen position to the cell's own index: after column 2 is dragged to
    // the front, visual position 0 gives logical index 2.
    for (int visual = 0; visual < header.count(); ++visual)
        shown.push_back(cells[static_cast<std::size_t>(header.logicalIndex(visual))]);
    return shown;
}

QString HtmlTable(const EqPointTable& table) {
    QString html = QStringLiteral("<table>\n");
    auto append_row = [&html](const std::vector<std::string>& cells, const QString& tag) {
        html += QStringLiteral("<tr>");
        for (const std::string& cell : cells) {
            // Every cell is HTML-escaped, so a name such as "a<b" stays text in the pasted table.
            html += QStringLiteral("<%1>%2</%1>").arg(tag, ToQString(cell).toHtmlEscaped());
        }
        html += QStringLiteral("</tr>\n");
    };
    append_row(table.Header, QStringLiteral("th"));
    for (const auto& row : table.Rows) append_row(row, QStringLiteral("td"));
    return html + QStringLiteral("</table>\n");
}

// The table's own words in the language shown: the phase column headers
// ("Phase 1") and the limit planes among the phases ("mu(Fe) lower limit").
// Saved files keep the English words, as the command line writes them.
QString ShownHeader(const std::string& title) {
    static const QRegularExpression phase_column(QStringLiteral("^Phase (\\d+)$"));
    const QString text = ToQString(title);
    const QRegularExpressionMatch match = phase_column.match(text);
    // Only a whole title "Phase N" is translated, with N kept as captured: "Phase 12" becomes
    // tr("Phase %1") with 12. Other titles pass through unchanged.
    return match.hasMatch() ? PointListWindow::tr("Phase %1").arg(match.captured(1)) : text;
}

QString ShownCell(const std::string& cell) {
    static const QString lower = QStringLiteral(" lower limit");
    static const QString upper = QStringLiteral(" upper limit");
    const QString text = ToQString(cell);
    // The suffix is cut off and the rest is passed into the translated pattern: "mu(Fe) lower
    // limit" gives tr("%1 lower limit") with "mu(Fe)".
    if (text.endsWith(lower))
        return PointListWindow::tr("%1 lower limit").arg(text.chopped(lower.size()));
    if (text.endsWith(upper))
        return PointListWindow::tr("%1 upper limit").arg(text.chopped(upper.size()));
    return text;
}

EqPointTable Shown(EqPointTable table) {
    for (std::string& title : table.Header) title = ShownHeader(title).toStdString();
    for (auto& row : table.Rows) {
        for (std::string& cell : row) cell = ShownCell(cell).toStdString();
    }
    return table;
}

}  // namespace

PointListWindow::PointListWindow(Document& document, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PointListWindow>()), document_(document) {
    ui_->setupUi(this);
    setModal(true);
    // The note is hidden from the start, since the list stays empty until SetLabelsLeftOut is
    // called.
    ShowLabelsLeftOut();
    QHeaderView& columns = *ui_->pointTable->horizontalHeader();
    QHeaderView& rows = *ui_->pointTable->verticalHeader();
    // Movable sections let the user reorder rows and columns; ArrangedTable reads that order back
    // from these same headers.
    columns.setSectionsMovable(true);
    rows.setSectionsMovable(true);
    columns.setSectionResizeMode(QHeaderView::Interactive);
    rows.setSectionResizeMode(QHeaderView::Interactive);
    connect(ui_->logAOfAllPhasesCheckBox, &QCheckBox::toggled, this, &PointListWindow::Rebuild);
    connect(ui_->copyAllButton, &QPushButton::clicked, this, &PointListWindow::CopyAll);
    connect(ui_->saveButton, &QPushButton::clicked, this, &PointListWindow::Save);
}

PointListWindow::~PointListWindow() = default;

void PointListWindow::ShowForModel() {
    // Stopped or refused, the list shows the points of the picture on screen.
    document_.BringUpToDate();
    Rebuild();
    show();
    raise();
    activateWindow();
}

void PointListWindow::SetLabelsLeftOut(const QStringList& phases) {
    labels_left_out_ = phases;
    ShowLabelsLeftOut();
}

void PointListWindow::ShowLabelsLeftOut() {
    QLabel& note = *ui_->labelsLeftOutLabel;
    note.setVisible(!labels_left_out_.isEmpty());
    note.setText(labels_left_out_.isEmpty()
                     ? QString()
                     : tr("Labels left out of the diagram, with no clear place to write "
                          "them: %1")
                           .arg(labels_left_out_.join(QStringLiteral(", "))));
}

void PointListWindow::Rebuild() {
    QTableWidget& grid = *ui_->pointTable;
    // A rebuilt table starts in its own order, whatever was moved before.
    grid.clear();
    grid.setRowCount(0);
    grid.setColumnCount(0);
    // The grid shows translated words and the user's decimal separator. A model that is missing or
    // not ready gives an empty table, and so an empty grid.
    const EqPointTable table = Shown(ModelTable(DecimalSeparator()));
    grid.setColumnCount(static_cast<int>(table.Header.size()));
    grid.setRowCount(static_cast<int>(table.Rows.size()));
    QStringList header;
    for (const std::string& title : table.Header) header << ToQString(title);
    grid.setHorizontalHeaderLabels(header);
    for (int row = 0; row < grid.rowCount(); ++row) {
        const auto& cells = table.Rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < grid.columnCount(); ++column) {
            grid.setItem(row, column,
                         new QTableWidgetItem(ToQString(cells[static_cast<std::size_t>(column)])));
        }
    }
    grid.resizeColumnsToContents();
}

EqPointTable PointListWindow::ModelTable(char decimal_separator) const {
    const SystemModel* model = document_.Model();
    if (model == nullptr || !model->IsReady()) return {};
    EqPointTableOptions options;
    options.SignificantDigits = kShownDigits;
    options.DecimalSeparator = decimal_separator;
    // The check box is read here, so Rebuild, copies and saves all follow its current state.
    options.LogAOfAllPhases = ui_->logAOfAllPhasesCheckBox->isChecked();
    return BuildEqPointTable(*model, options);
}

EqPointTable PointListWindow::ArrangedTable(char decimal_separator, bool with_row_numbers) const {
    EqPointTable table = ModelTable(decimal_separator);
    const QHeaderView& columns = *ui_->pointTable->horizontalHeader();
    // Columns are reordered before the row numbers are added, while each row still has exactly as
    // many cells as the header has sections.
    table.Header = InShownOrder(table.Header, columns);
    for (auto& row : table.Rows) row = InShownOrder(row, columns);
    if (with_row_numbers) {
        table.Header.insert(table.Header.begin(), std::string());
        // Numbers start at 1 and are added before the rows are reordered, so each row keeps its
        // own number: a row dragged from third place to the top is copied first, numbered 3.
        for (std::size_t k = 0; k < table.Rows.size(); ++k)
            table.Rows[k].insert(table.Rows[k].begin(), std::to_string(k + 1));
    }
    table.Rows = InShownOrder(table.Rows, *ui_->pointTable->verticalHeader());
    return table;
}

void PointListWindow::CopyAll() {
    // Shown is applied after arranging; the row-number column's empty title and its digits pass
    // through it unchanged.
    const EqPointTable table = Shown(ArrangedTable(DecimalSeparator(), true));
    auto* data = new QMimeData;
    data->setText(ToQString(EqPointTableText(table, '\t', "\r\n")));
    data->setHtml(HtmlTable(table));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

bool PointListWindow::SaveTo(const QString& file_name) {
    const QString suffix = QFileInfo(file_name).suffix();
    // JSON is for scripts: every point at full precision, in the model's order.
    const SystemModel* model = document_.Model();
    // Without a ready model, a .json name falls through to the text branch below and gets
    // comma-separated text.
    if (suffix.compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0 && model != nullptr &&
        model->IsReady()) {
        return WriteWholeFile(this, file_name,
                              PointsJson(*model, ui_->logAOfAllPhasesCheckBox->isChecked()));
    }
    // The suffix is matched case-insensitively, so "points.TXT" is tab-separated; .csv, no suffix
    // or any other suffix gives commas.
    const bool tabs = suffix.compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
    // Numbers in files always use '.': a decimal comma would split the
    // numbers of a comma-separated file.
    const std::string text = EqPointTableText(ArrangedTable('.', false), tabs ? '\t' : ',', "\n");
    return WriteWholeFile(this, file_name, text);
}

void PointListWindow::Save() {
    // Each filter's pattern is appended outside tr, so a translation of the label cannot change
    // the pattern the dialog matches.
    const QString file_name = AskSaveFileName(
        this, tr("Save"),
        {tr("Comma-separated values (*.csv)") + QStringLiteral(" (*.csv)"),
         tr("Tab-separated values (*.txt)") + QStringLiteral(" (*.txt)"),
         tr("JSON for scripts (*.json)") + QStringLiteral(" (*.json)"), AllFilesFilter()},
        QStringLiteral("csv"), save_folder_);
    // An empty name writes nothing.
    if (!file_name.isEmpty()) SaveTo(file_name);
}

void PointListWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        ShowLabelsLeftOut();
        // A hidden window is not rebuilt, because ShowForModel rebuilds the table before showing
        // it again.
        if (isVisible()) Rebuild();
    }
    QDialog::changeEvent(event);
}

}  // namespace molvex
