// The equilibrium point list: the points of the document's diagram as a table
// (coordinates on the used axes, reciprocals on an axis that shows them; the
// phases and limit planes that meet there; optionally the log activity every
// phase would need at the point), with Copy all and Save. The table is built
// anew from the model each time the window is shown or the check box changes;
// the window changes nothing in the model. It is modal: while it is open the
// model cannot change under it.
#pragma once

#include <QDialog>
#include <memory>

#include "core/eq_point_table.h"

namespace Ui {
class PointListWindow;
}

namespace molvex {

class Document;

class PointListWindow : public QDialog {
    Q_OBJECT
public:
    explicit PointListWindow(Document& document, QWidget* parent = nullptr);
    ~PointListWindow() override;

    // Brings the document's model up to date, fills the table and shows the
    // window. The check box keeps its state from the last time.
    void ShowForModel();
    // The folder Save's dialog starts in: the data table's.
    void SetSaveFolder(const QString& folder) { save_folder_ = folder; }
    // The phases whose labels the diagram window left out for want of a
    // clear place, said under the table; none hides the note.
    void SetLabelsLeftOut(const QStringList& phases);

    // The whole table, header row and row numbers included, on the clipboard
    // as tab-separated text (every line ended by CR LF) and as an HTML table,
    // with the numbers and words as the table shows them.
    void CopyAll();
    // Writes the table without the row numbers to `file_name`: tab-separated
    // when its extension is .txt (in any case), comma-separated otherwise;
    // numbers always with '.', cells holding the separator, a quote or a line
    // break quoted; the headers and limit names in English and every line
    // ended by LF, as the command line's `points` writes them. A failure is shown to the user;
    // false then, and an existing file is left as it was.
    bool SaveTo(const QString& file_name);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Rebuild();
    void ShowLabelsLeftOut();
    void Save();
    // The model's table, numbers written with `decimal_separator`; empty
    // without a model that is set up.
    EqPointTable ModelTable(char decimal_separator) const;
    // The table with numbers written with `decimal_separator`, its rows and
    // columns in the order the user has arranged them; with the row numbers
    // as its first column when `with_row_numbers`.
    EqPointTable ArrangedTable(char decimal_separator, bool with_row_numbers) const;

    std::unique_ptr<Ui::PointListWindow> ui_;
    Document& document_;
    QString save_folder_;
    QStringList labels_left_out_;
};

}  // namespace molvex
