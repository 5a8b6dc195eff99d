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

namespace molvex {

class AxisPage;
class DataPage;
class DisplayTab;
class GuideWindow;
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
    bool HasUnsavedEdits() const;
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
    // The pages of the page stack, in the form's order.
    enum class Page { Data = 0, Axes = 1, Controller = 2 };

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
    void ShowUserGuide();

    // Data page.
    // Once a file is loaded: on to the next page if the user chose so.
    void FollowLoadedFile();
    // The caption with the placeholder for the unsaved-edits mark.
    void ShowCaption(const QString& file_name);
    QString TableFolder() const;

    std::unique_ptr<Ui::MainWindow> ui_;
    SettingsFile settings_;
    const QStringList arguments_;
    QTranslator program_translator_;
    QTranslator qt_translator_;
    bool shown_ = false;
    QString table_file_name_;  // the data page's file, empty for a new table

    Document document_{this};
    // The data page, the axis page and the controller's tabs live in the
    // form's pages; the diagram window is a window of its own.
    DataPage* data_page_ = nullptr;
    AxisPage* axis_page_ = nullptr;
    DisplayTab* display_tab_ = nullptr;
    PhaseSettingsTab* phase_settings_tab_ = nullptr;
    ParametersTab* parameters_tab_ = nullptr;
    OutputTab* output_tab_ = nullptr;
    // Made when first asked for.
    std::unique_ptr<PointListWindow> point_list_window_;
    std::unique_ptr<ConditionsWindow> conditions_window_;
    std::unique_ptr<DiagramWindow> diagram_window_;
    std::unique_ptr<GuideWindow> guide_window_;
    // The language shown, as SetLanguage takes it.
    QString language_;
    bool diagram_window_placed_ = false;
};

}  // namespace molvex
