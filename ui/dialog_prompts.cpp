/*
 * Builds the program's message boxes and its file, text and colour dialogs from its question
 * structs, and runs them modally for DialogPrompts. Each New* function returns a configured
 * dialog, not yet shown, that the caller owns; each DialogPrompts method execs one and turns the
 * result into a bool, a SaveAnswer, an optional value or a path that is empty on cancel. Titles
 * are translated at run time in kMessageContext, while QT_TRANSLATE_NOOP only marks the texts for
 * extraction.
 */
#include "ui/dialog_prompts.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace molvex {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate(kMessageContext, text); }

QString ConfirmationTitle() { return Tr(QT_TRANSLATE_NOOP("Molvex", "Confirmation")); }

QString TitleOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning: return Tr(QT_TRANSLATE_NOOP("Molvex", "Warning"));
        case MessageKind::Error: return Tr(QT_TRANSLATE_NOOP("Molvex", "Error"));
        // Information breaks to the shared return below, which also catches a value outside the
        // enumeration.
        case MessageKind::Information: break;
    }
    return Tr(QT_TRANSLATE_NOOP("Molvex", "Information"));
}

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Error: return QMessageBox::Critical;
        case MessageKind::Information: break;
    }
    return QMessageBox::Information;
}

}  // namespace

std::unique_ptr<QMessageBox> NewMessageBox(QWidget* parent, MessageKind kind, const QString& text) {
    auto box =
        std::make_unique<QMessageBox>(IconOf(kind), TitleOf(kind), text, QMessageBox::Ok, parent);
    // Ok is the default, so Enter dismisses the box.
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

std::unique_ptr<QMessageBox> NewYesNoBox(QWidget* parent, const QString& question) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, ConfirmationTitle(), question,
                                             QMessageBox::Yes | QMessageBox::No, parent);
    // Yes is the default, so Enter confirms.
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

std::unique_ptr<QMessageBox> NewSaveBox(QWidget* parent, const QString& question) {
    // A confirmation as every other, with a third way out: the edits can be
    // kept as well as dropped.
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, ConfirmationTitle(), question,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box->setDefaultButton(QMessageBox::Save);
    // Escape answers Cancel, and AskToSave also maps any other result to Cancel.
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QInputDialog> NewTextDialog(QWidget* parent, const TextQuestion& question) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(question.Title);
    dialog->setLabelText(question.Prompt);
    dialog->setTextValue(question.Prefilled);
    dialog->setTextEchoMode(QLineEdit::Normal);
    return dialog;
}

std::unique_ptr<QColorDialog> NewColorDialog(QWidget* parent, const ColorQuestion& question) {
    if (question.OffersOnlyInitialAsCustom) {
        // The custom colours are shared by every colour dialog of the application, so the slots
        // stay as set here: the first holds the initial colour, and the rest hold white.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, i == 0 ? question.Initial : QColor(Qt::white));
    }
    return std::make_unique<QColorDialog>(question.Initial, parent);
}

std::unique_ptr<QFileDialog> NewFileDialog(QWidget* parent, const FileQuestion& question) {
    auto dialog = std::make_unique<QFileDialog>(parent, question.Title, question.Folder);
    dialog->setObjectName(question.ObjectName);
    const bool open = question.Access == FileAccess::Open;
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The filters' texts name their patterns; Qt's own patterns stay hidden.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(question.Filters);
    dialog->setDefaultSuffix(question.DefaultSuffix);
    // With suffixes given, switching the filter switches the suffix a bare name gets: choosing the
    // fourth filter of the save dialog in SaveDiagramImage sets "png".
    if (!question.FilterSuffixes.isEmpty()) {
        QFileDialog* shown = dialog.get();
        QObject::connect(shown, &QFileDialog::filterSelected, shown,
                         [shown, filters = question.Filters,
                          suffixes = question.FilterSuffixes](const QString& filter) {
                             const qsizetype index = filters.indexOf(filter);
                             // Suffixes may be fewer than the filters; a filter past their end
                             // keeps the current suffix.
                             if (index >= 0 && index < suffixes.size())
                                 shown->setDefaultSuffix(suffixes[index]);
                         });
    }
    // Preselects the offered name; with none, the field is left as Qt sets it.
    if (!question.OfferedName.isEmpty()) dialog->selectFile(question.OfferedName);
    return dialog;
}

void DialogPrompts::Tell(QWidget* parent, MessageKind kind, const QString& text) {
    NewMessageBox(parent, kind, text)->exec();
}

bool DialogPrompts::AskYesNo(QWidget* parent, const QString& question) {
    return NewYesNoBox(parent, question)->exec() == QMessageBox::Yes;
}

SaveAnswer DialogPrompts::AskToSave(QWidget* parent, const QString& question) {
    // exec returns the StandardButton that was pressed.
    switch (NewSaveBox(parent, question)->exec()) {
        case QMessageBox::Save: return SaveAnswer::Save;
        case QMessageBox::Discard: return SaveAnswer::Discard;
        default: return SaveAnswer::Cancel;
    }
}

std::optional<QString> DialogPrompts::AskText(QWidget* parent, const TextQuestion& question) {
    const std::unique_ptr<QInputDialog> dialog = NewTextDialog(parent, question);
    // The value is read only after the dialog is accepted; a rejected one gives nullopt.
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->textValue();
}

std::optional<QColor> DialogPrompts::AskColor(QWidget* parent, const ColorQuestion& question) {
    const std::unique_ptr<QColorDialog> dialog = NewColorDialog(parent, question);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->selectedColor();
}

QString DialogPrompts::AskFileName(QWidget* parent, const FileQuestion& question) {
    const std::unique_ptr<QFileDialog> dialog = NewFileDialog(parent, question);
    // Cancel, or an accept with no file, gives the empty path that callers take as no choice.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return dialog->selectedFiles().constFirst();
}

// Returns exec's result code, which PrintDiagram compares with QDialog::Accepted.
int DialogPrompts::RunDialog(QDialog& dialog) { return dialog.exec(); }

}  // namespace molvex
