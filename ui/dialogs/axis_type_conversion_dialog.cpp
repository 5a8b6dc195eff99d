/*
 * Fills a table with one row per axis that the model's last conversion changed, showing its
 * previous label, new type, an example and its new label, and lets only the new label be edited.
 * Row r always stands for the axis at index ConvertedAxes()[r], both when the rows are filled and
 * when accept writes the labels back, so that list must not change while the dialog is open.
 * Columns are sized once, after filling, to the widest text they hold. Accept commits any label
 * still being edited, stores every row's label as the axis's display label and then closes.
 */
#include "ui/dialogs/axis_type_conversion_dialog.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidgetItem>
#include <algorithm>

#include "core/system_model.h"
#include "forms/ui_axis_type_conversion_dialog.h"

namespace molvex {

namespace {

// kColumnCount comes last so that it counts the columns and sizes the per-row text array.
enum Column { kOriginalLabel, kNewType, kExample, kNewLabel, kColumnCount };

// Columns fit their widest text within these bounds; the user may widen them.
constexpr int kTextPadding = 10;
// Example: a widest text of 40 pixels plus the padding gives 50, raised to 100; one of 250 gives
// 260, cut to 200.
constexpr int kNarrowestColumn = 100;
constexpr int kWidestColumn = 200;

}  // namespace

AxisTypeConversionDialog::AxisTypeConversionDialog(SystemModel& model, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AxisTypeConversionDialog>()), model_(model) {
    ui_->setupUi(this);
    // The dialog is answered only with its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FillRows();
    SizeColumns();
}

AxisTypeConversionDialog::~AxisTypeConversionDialog() = default;

void AxisTypeConversionDialog::FillRows() {
    QTableWidget* table = ui_->convertedAxesTable;
    const std::vector<int>& converted = model_.ConvertedAxes();
    table->setRowCount(static_cast<int>(converted.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        // ConvertedAxes holds indices into Axes(), not the axes themselves.
        const Axis& axis = *model_.Axes()[converted[row]];
        // The conversions make energy or log-activity axes only.
        const bool energy = axis.Type() == AxisType::EnergyKJ;
        const QString texts[kColumnCount] = {
            QString::fromStdString(axis.PreviousLabel()),
            energy ? tr("Energy [kJ]") : tr("log a"),
            energy ? tr("RTln a(X)") : tr("log a(X)"),
            QString::fromStdString(axis.Label()),
        };
        for (int column = 0; column < kColumnCount; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // Clearing ItemIsEditable leaves the other three columns read-only.
            if (column != kNewLabel) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(row, column, item);
        }
    }
    // Puts the cursor on the first editable cell; an empty table has no row 0 to select.
    if (table->rowCount() > 0) table->setCurrentCell(0, kNewLabel);
}

void AxisTypeConversionDialog::SizeColumns() {
    QTableWidget* table = ui_->convertedAxesTable;
    const QFontMetrics metrics(table->font());
    for (int column = 0; column < kColumnCount; ++column) {
        // Starting from the header's width keeps a column at least as wide as its title.
        int widest = metrics.horizontalAdvance(table->horizontalHeaderItem(column)->text());
        for (int row = 0; row < table->rowCount(); ++row) {
            widest = std::max(widest, metrics.horizontalAdvance(table->item(row, column)->text()));
        }
        table->setColumnWidth(column,
                              std::clamp(widest + kTextPadding, kNarrowestColumn, kWidestColumn));
    }
}

void AxisTypeConversionDialog::accept() {
    QTableWidget* table = ui_->convertedAxesTable;
    // Leaving the current cell commits a label that is still being typed.
    table->setCurrentIndex(QModelIndex());
    const std::vector<int>& converted = model_.ConvertedAxes();
    for (int row = 0; row < table->rowCount(); ++row) {
        // Same row-to-axis mapping as FillRows: row r goes back to the axis at converted[r].
        model_.AxisAt(converted[row])
            .SetDisplayLabel(table->item(row, kNewLabel)->text().toStdString());
    }
    QDialog::accept();
}

}  // namespace molvex
