// The main window. It leads the user through three pages, changed only by
// Back and Next: the data page (open, edit, convert and save a data table),
// the axis page and the controller page. It owns the one system model `CS`
// from a successful read of the table until the user goes back to the data
// page or quits, keeps the language in the settings file and switches the
// language of every open window at once.
#pragma once

#include <QMainWindow>
#include <QSettings>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "core/data_file.h"
#include "core/system_model.h"

namespace Ui {
class TMainForm;
}

class QTableWidgetItem;

namespace molvex {

class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    // `settingsFilePath`: the settings file; `arguments`: the command line
    // without the program's own name.
    TMainForm(const QString& settingsFilePath, const QStringList& arguments,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // The model, or null while the data page is shown.
    const TMolvexSystem* Model() const { return CS.get(); }

    // Fills the grid from a data file; a file that cannot be read leaves the
    // grid as it was.
    void LoadDataFile(const QString& fileName);
    // Writes the grid to a file; false (after telling the user) when it cannot.
    bool SaveDataFile(const QString& fileName);
    // "ja_JP" for Japanese, the empty code for the built-in English texts.
    void SetLanguage(const QString& code);
    // Files dropped onto the window: the first one is loaded on the data page.
    void FormDropFiles(const QStringList& fileNames);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    enum Page { pageData = 0, pageAxes = 1, pageController = 2 };
    enum Encoding { encUtf8 = 0, encWindows = 1 };

    void ConnectHandlers();
    void FormShow();
    void LoadCommandLineFile();
    void RetranslateForm();
    void SetChoiceItems();
    QString Caption() const;

    // Page flow.
    void btnNextClick();
    void btnBackClick();
    void CreateModelFromGrid();
    void PageCtrlMainChange(int page);
    void PageCtrlControllerChange(int tab);
    void TabSheet3Show();
    void TabSheet5Show();

    // Menu.
    void mnuEnglishClick();
    void mnuJapaneseClick();
    void mnuAboutClick();

    // Data page.
    void SetupGrid();
    void ResetHeaders();
    // A ".csv" or ".txt" file, in any case.
    static bool IsDataFileName(const QString& fileName);
    void btnOpenClick();
    void btnSaveClick();
    void cbEncodingChange(int index);
    void sgDataSetEditText(QTableWidgetItem* item);
    void FillGrid(const DataFileContents& contents);
    void SizeColumns();
    void MarkKeyRow(int row);
    void ShowCellText(QTableWidgetItem* item);
    QTableWidgetItem* NewCell(const QByteArray& bytes);
    // The grid's rows 1 to the last in their shown order, columns 1 on: the
    // cells as the file holds them, or as UTF-8 text for the reader.
    enum class CellForm { FileBytes, Utf8Text };
    DataTable GridRows(CellForm form) const;
    void ShowFileName(const QString& fileName);

    std::unique_ptr<Ui::TMainForm> ui;
    QSettings Settings;
    const QStringList Arguments;
    QTranslator ProgramTranslator;
    QTranslator QtTranslator;
    bool Shown = false;
    // The encoding the grid's cells are shown in; reset to UTF-8 by every load.
    int RememberedEncoding = encUtf8;

    std::unique_ptr<TMolvexSystem> CS;
};

}  // namespace molvex
