// The drawing conditions: a plain-text record of what the document's diagram
// was drawn from (version, axes and units, parameters, phases with their log
// activities and planes), written anew each time the window is shown. The
// user may edit the text; Copy and Save take it as it stands. The window
// changes nothing in the model and is modal, so the model cannot change
// under it.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class ConditionsWindow;
}

namespace molvex {

class Document;

class ConditionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ConditionsWindow(Document& document, QWidget* parent = nullptr);
    ~ConditionsWindow() override;

    // Brings the document's model up to date, writes the report and shows
    // the window.
    void ShowForModel();
    // The folder Save's dialog starts in: the data table's.
    void SetSaveFolder(const QString& folder) { save_folder_ = folder; }

    // The text as it stands, lines separated by CR LF.
    QString ReportText() const;
    // The text on the clipboard as plain text.
    void Copy();
    // Writes the text, every line ended by LF as in the command line's
    // report, to `file_name`, in UTF-8. A failure is
    // shown to the user; false then, and an existing file is left as it was.
    bool SaveTo(const QString& file_name);

protected:
    void changeEvent(QEvent* event) override;

private:
    void WriteReport();
    void Save();

    std::unique_ptr<Ui::ConditionsWindow> ui_;
    Document& document_;
    QString save_folder_;
};

}  // namespace molvex
