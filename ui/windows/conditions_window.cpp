/*
 * Builds a plain-text report of the document's model and shows it in an editable text box.
 * ShowForModel first rewrites the report, then shows and raises the window. WriteReport gathers
 * translated headings and slot names into DrawingConditionsTexts, has DrawingConditionsLines
 * produce the lines, and joins them with LF. Copy and Save read the box as it stands, so user
 * edits are included.
 */
#include "ui/windows/conditions_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>

#include "core/drawing_conditions.h"
#include "core/system_model.h"
#include "forms/ui_conditions_window.h"
#include "render/qt_text.h"
#include "ui/document.h"
#include "ui/number_entry.h"
#include "ui/save_file.h"
#include "ui/version_text.h"

namespace molvex {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

ConditionsWindow::ConditionsWindow(Document& document, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ConditionsWindow>()), document_(document) {
    ui_->setupUi(this);
    setModal(true);
    connect(ui_->copyButton, &QPushButton::clicked, this, &ConditionsWindow::Copy);
    connect(ui_->saveButton, &QPushButton::clicked, this, &ConditionsWindow::Save);
}

ConditionsWindow::~ConditionsWindow() = default;

void ConditionsWindow::ShowForModel() {
    WriteReport();
    show();
    raise();
    activateWindow();
}

void ConditionsWindow::WriteReport() {
    ui_->reportEdit->clear();
    SystemModel* model = document_.Model();
    // With no model, or when bringing it up to date fails, the box stays cleared, so Copy and Save
    // then take empty text.
    if (model == nullptr || !document_.BringUpToDate()) return;
    // The core works on std::string, so each translated QString is converted before it is handed
    // over.
    auto text = [](const QString& translated) { return translated.toStdString(); };
    DrawingConditionsTexts texts;
    // The version line is the About box's and the slot names are the axis
    // page's, under their contexts, so that they read the same in every language.
    texts.VersionLine = text(VersionLine());
    texts.SlotNames = {text(QCoreApplication::translate("AxisPage", "X axis")),
                       text(QCoreApplication::translate("AxisPage", "Y axis")),
                       text(QCoreApplication::translate("AxisPage", "Z axis")),
                       text(QCoreApplication::translate("AxisPage", "Projection axis"))};
    texts.AxesHeading = text(tr("Axes"));
    texts.ParametersHeading = text(tr("Parameters"));
    texts.PhasesHeading = text(tr("Phases"));
    texts.CutPlanesHeading = text(tr("Cut planes"));
    texts.ReferenceLinesHeading = text(tr("Reference lines"));
    texts.DecimalSeparator = DecimalSeparator();
    QStringList lines;
    for (const std::string& line : DrawingConditionsLines(*model, texts)) lines << ToQString(line);
    // Lines are joined with LF only; ReportText and SaveTo choose the line ends on output.
    ui_->reportEdit->setPlainText(lines.join(QLatin1Char('\n')));
}

QString ConditionsWindow::ReportText() const {
    // Each LF becomes CR LF, so "a\nb" is copied as "a\r\nb".
    return ui_->reportEdit->toPlainText().replace(QLatin1Char('\n'), kCrLf);
}

void ConditionsWindow::Copy() { QApplication::clipboard()->setText(ReportText()); }

bool ConditionsWindow::SaveTo(const QString& file_name) {
    // Files end their lines as the command line's report does.
    return WriteWholeFile(this, file_name,
                          (ui_->reportEdit->toPlainText() + QLatin1Char('\n')).toUtf8());
}

void ConditionsWindow::Save() {
    // The report is text, but a name typed without an extension gets .csv.
    const QString file_name = AskSaveFileName(
        this, tr("Save"), {tr("Text files (*.txt)") + QStringLiteral(" (*.txt)"), AllFilesFilter()},
        QStringLiteral("csv"), save_folder_);
    // An empty name writes nothing.
    if (!file_name.isEmpty()) SaveTo(file_name);
}

void ConditionsWindow::changeEvent(QEvent* event) {
    // Only the form's texts are retranslated; the report keeps its language until WriteReport runs
    // again.
    if (event->type() == QEvent::LanguageChange) ui_->retranslateUi(this);
    QDialog::changeEvent(event);
}

}  // namespace molvex
