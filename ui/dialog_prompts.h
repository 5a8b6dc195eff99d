// The program's own answers to the windows' prompts: Qt's message boxes,
// input box, colour and file dialogs, each run modally over its parent.
//
// The dialogs are built by the New... functions, which set everything the
// user sees (title, icon, buttons, filters), so that a test can look at them
// without running one.
#pragma once

#include <memory>

#include "ui/prompts.h"

class QColorDialog;
class QFileDialog;
class QInputDialog;
class QMessageBox;

namespace molvex {

class DialogPrompts final : public Prompts {
public:
    void Tell(QWidget* parent, MessageKind kind, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& question) override;
    SaveAnswer AskToSave(QWidget* parent, const QString& question) override;
    std::optional<QString> AskText(QWidget* parent, const TextQuestion& question) override;
    std::optional<QColor> AskColor(QWidget* parent, const ColorQuestion& question) override;
    QString AskFileName(QWidget* parent, const FileQuestion& question) override;
    int RunDialog(QDialog& dialog) override;
};

// Titled "Warning", "Error" or "Information", with OK.
std::unique_ptr<QMessageBox> NewMessageBox(QWidget* parent, MessageKind kind, const QString& text);
// Titled "Confirmation", with Yes (the default) and No.
std::unique_ptr<QMessageBox> NewYesNoBox(QWidget* parent, const QString& question);
// Titled "Confirmation", with Save (the default), Discard and Cancel (Escape).
std::unique_ptr<QMessageBox> NewSaveBox(QWidget* parent, const QString& question);
std::unique_ptr<QInputDialog> NewTextDialog(QWidget* parent, const TextQuestion& question);
// Sets the custom colours that the question asks for: they are shared by
// every colour dialog.
std::unique_ptr<QColorDialog> NewColorDialog(QWidget* parent, const ColorQuestion& question);
std::unique_ptr<QFileDialog> NewFileDialog(QWidget* parent, const FileQuestion& question);

}  // namespace molvex
