// The data page, the main window's first page: the grid `dataGrid` that shows
// and edits a data table, loading and saving it and its two encodings. Edits
// not yet saved are offered for saving before another file replaces them and
// before the program quits.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "core/data_file.h"

namespace Ui {
class DataPage;
}

class QTableWidgetItem;

namespace molvex {

class DataPage : public QWidget {
    Q_OBJECT
public:
    explicit DataPage(QWidget* parent = nullptr);
    ~DataPage() override;

    // Fills the grid from a data file, as Open, a drop and the command line
    // do. Edits not yet saved are offered for saving first. A file that is not
    // a data file, cannot be read, or whose opening the user cancels leaves
    // the grid as it was (the user is told why); false then.
    bool LoadFile(const QString& file_name);
    // Writes the grid to a file; false (after telling the user) when it cannot.
    bool Save(const QString& file_name);
    // The grid holds edits that no file has: typed cells or moved rows since
    // the last load or save.
    bool HasUnsavedEdits() const { return unsaved_edits_; }
    // Asks whether unsaved edits are saved before quitting and saves them if
    // so: false when they stay (the user cancelled, or saving failed).
    bool SettleUnsavedEditsBeforeQuitting();
    // The grid's rows 1 to the last in their shown order, columns 1 on, as
    // UTF-8 text for the reader.
    DataTable Rows() const;
    // A hint at the encoding of `rows` for the reader's messages; empty when
    // they are sound UTF-8 text.
    static QString EncodingHint(const DataTable& rows);

signals:
    // A file was loaded into the grid.
    void FileLoaded();
    // The grid now belongs to `file_name`, after a load or a save.
    void FileNameChanged(const QString& file_name);
    void UnsavedEditsChanged(bool unsaved);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The items of the encoding choice, in the form's order.
    enum class Encoding { Utf8 = 0, Windows = 1 };
    enum class EditsBeforeOpen { None, Saved, Discarded, Kept };
    enum class CellForm { FileBytes, Utf8Text };

    void ConnectSignals();
    void SetupGrid();
    void ResetHeaders();
    // A ".csv", ".txt" or ".json" file, in any case.
    static bool IsDataFileName(const QString& file_name);
    // A JSON file, or a CSV file of computed entries rather than a table.
    static bool IsEntryFile(const QString& file_name, const std::string& bytes);
    // Fills the grid with the table imported from entries; the user is told
    // why when the entries cannot be imported, and the grid stays.
    bool LoadEntries(const QString& file_name, const std::string& bytes);
    void ChooseFileToOpen();
    // True when the grid was saved to the file the user chose.
    bool ChooseFileToSave();
    // Reads a file for the grid; nothing, after telling the user why, when
    // it cannot be read.
    std::optional<std::string> ReadDataFile(const QString& file_name);
    // Before the grid is replaced by `file_name`: unsaved edits are saved or
    // dropped as the user answers; Kept when they stay (the user cancelled,
    // or saving failed).
    EditsBeforeOpen SettleUnsavedEdits(const QString& file_name);
    EditsBeforeOpen AskAboutUnsavedEdits(const QString& question);
    void SetUnsavedEdits(bool unsaved);
    void NoteMovedRow();
    void ShowCellsInEncoding(int index);
    void StoreEditedCell(QTableWidgetItem* item);
    void FillGrid(const DataFileContents& contents);
    void SizeColumns();
    void MarkKeyRow(int row);
    void ShowCellText(QTableWidgetItem* item);
    QTableWidgetItem* NewCell(const QByteArray& bytes);
    // The cells as the file holds them, or as UTF-8 text for the reader.
    DataTable GridRows(CellForm form) const;
    void ShowFileName(const QString& file_name);

    std::unique_ptr<Ui::DataPage> ui_;
    // The encoding the grid's cells are shown in; reset to UTF-8 by every load.
    Encoding shown_encoding_ = Encoding::Utf8;
    bool unsaved_edits_ = false;
};

}  // namespace molvex
