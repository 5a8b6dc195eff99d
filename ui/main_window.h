// The main window. It leads the user through three pages, changed only by
// Back and Next: the data page (open, edit, convert and save a data table),
// the axis page and the controller page. Its document holds the one system
// model from a successful read of the table until the user goes back to the
// data page or quits, keeps the language in the settings file and
// switches the language of every open window at once.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/messages.h"
#include "core/system_model.h"
#include "ui/document.h"
#include "ui/output_command.h"
#include "ui/settings_file.h"
#include "ui/windows/diagram_window.h"

namespace Ui {
class MainWindow;
}

class QTableWidgetItem;

namespace molvex {

class AxisPage;
class DisplayTab;
class ConditionsWindow;
class OutputTab;
class PointListWindow;
class ParametersTab;
class PhaseSettingsTab;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settings_file_path`: the settings file; `arguments`: the command line
    // without the program's own name.
    MainWindow(const QString& settings_file_path, const QStringList& arguments,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The model, or null while the data page is shown.
    const SystemModel* Model() const { return document_.Model(); }

    // Fills the grid from a data file, as Open, a drop and the command line
    // do. Edits not yet saved are offered for saving first. A file that is not
    // a data file, cannot be read, or whose opening the user cancels leaves
    // the grid as it was (the user is told why); false then.
    bool LoadDataFile(const QString& file_name);
    // Writes the grid to a file; false (after telling the user) when it cannot.
    bool SaveDataFile(const QString& file_name);
    // The grid holds edits that no file has: typed cells or moved rows since
    // the last load or save.
    bool HasUnsavedEdits() const { return unsaved_edits_; }
    // "ja_JP" for Japanese, the empty code for the built-in English texts;
    // kept in the settings file.
    void SetLanguage(const QString& code);
    // Files dropped onto the window: the first one is loaded on the data page.
    void OpenDroppedFiles(const QStringList& file_names);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The pages of the page stack and the items of the encoding choice, in
    // the form's order.
    enum class Page { Data = 0, Axes = 1, Controller = 2 };
    enum class Encoding { Utf8 = 0, Windows = 1 };

    void ConnectSignals();
    void AddPagesAndWindows();
    void PrepareFirstShow();
    // Once the window is on screen: what opening the settings found, then
    // the command line's file.
    void FinishStartUp();
    // Switches every window to `code`'s language without storing it.
    void ShowLanguage(const QString& code);
    void Retranslate();
    QString Caption() const;

    // Page flow.
    Page CurrentPage() const;
    void ShowPage(Page page);
    void GoToNextPage();
    void GoToPreviousPage();
    void CreateModelFromGrid();
    // The reader's messages about `rows`, with a hint at the table's
    // encoding when its text is not what the reader takes.
    void ShowReaderMessages(const std::vector<UserMessage>& messages, const DataTable& rows);
    // Empty when `rows` are sound UTF-8 text.
    static QString EncodingHint(const DataTable& rows);
    void HandlePageChange(int index);
    void HandleControllerTabChange(int index);
    void ShowControllerPage();
    void ShowPhaseSettingsTab();
    // Copy, save and print the diagram, show the point list, the drawing
    // conditions or the options: asked for by the Output tab and the diagram
    // window alike.
    void RunOutputCommand(OutputCommand command);

    // Menu.
    void SwitchToEnglish();
    void SwitchToJapanese();
    void ShowAbout();

    // Data page.
    void SetupGrid();
    void ResetHeaders();
    // A ".csv" or ".txt" file, in any case.
    static bool IsDataFileName(const QString& file_name);
    void ChooseFileToOpen();
    // True when the grid was saved to the file the user chose.
    bool ChooseFileToSave();
    // Reads a file for the grid; nothing, after telling the user why, when
    // it cannot be read.
    std::optional<std::string> ReadDataFile(const QString& file_name);
    // Before the grid is replaced by `file_name`: unsaved edits are saved or
    // dropped as the user answers; Kept when they stay (the user cancelled,
    // or saving failed).
    enum class EditsBeforeOpen { None, Saved, Discarded, Kept };
    EditsBeforeOpen SettleUnsavedEdits(const QString& file_name);
    EditsBeforeOpen SettleUnsavedEditsBeforeQuitting();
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
    // The grid's rows 1 to the last in their shown order, columns 1 on: the
    // cells as the file holds them, or as UTF-8 text for the reader.
    enum class CellForm { FileBytes, Utf8Text };
    DataTable GridRows(CellForm form) const;
    void ShowFileName(const QString& file_name);
    // The caption with the placeholder for the unsaved-edits mark.
    void ShowCaption(const QString& file_name);

    std::unique_ptr<Ui::MainWindow> ui_;
    SettingsFile settings_;
    const QStringList arguments_;
    QTranslator program_translator_;
    QTranslator qt_translator_;
    bool shown_ = false;
    // The encoding the grid's cells are shown in; reset to UTF-8 by every load.
    Encoding shown_encoding_ = Encoding::Utf8;
    bool unsaved_edits_ = false;

    Document document_{this};
    // The axis page and the controller's display tab live in the form's
    // pages; the diagram window is a window of its own.
    AxisPage* axis_page_ = nullptr;
    DisplayTab* display_tab_ = nullptr;
    PhaseSettingsTab* phase_settings_tab_ = nullptr;
    ParametersTab* parameters_tab_ = nullptr;
    OutputTab* output_tab_ = nullptr;
    // Made when first asked for.
    std::unique_ptr<PointListWindow> point_list_window_;
    std::unique_ptr<ConditionsWindow> conditions_window_;
    std::unique_ptr<DiagramWindow> diagram_window_;
};

}  // namespace molvex
