// What the windows tell the user and ask of them, in one place: every message
// box, question, input box, colour dialog and file dialog, and every dialog of
// the program's own that waits for its answer, goes through the Prompts in
// use. The program's dialogs (ui/dialog_prompts.h) answer unless a test has
// put its own answers in their place.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/messages.h"

class QDialog;
class QWidget;

namespace molvex {

// The ways out of the question about edits not yet saved.
enum class SaveAnswer { Save, Discard, Cancel };

// The questions' fields all have defaults, so that a question written with
// designated initializers names only what it sets.

// An input box: its title, the prompt above the line and the line's text.
struct TextQuestion {
    QString Title{};
    QString Prompt{};
    QString Prefilled{};
};

struct ColorQuestion {
    QColor Initial{};
    // The dialog's custom colours offer the initial colour first and white
    // in every other place, rather than what the user put there before.
    bool OffersOnlyInitialAsCustom = false;
};

enum class FileAccess { Open, Save };

// A file dialog. Open accepts existing files only; Save any name, asking
// before an existing file is replaced.
struct FileQuestion {
    FileAccess Access = FileAccess::Save;
    QString Title{};
    QString Folder{};       // where the dialog starts; empty: the working folder
    QString OfferedName{};  // the name the dialog starts with; empty: none
    // Each a shown text followed by Qt's patterns in parentheses, which the
    // dialog hides.
    QStringList Filters{};
    QString DefaultSuffix{};  // what a name typed without an extension gets
    // When not empty, the default suffix of each filter in their order: the
    // filter the user chooses makes its own the default.
    QStringList FilterSuffixes{};
    QString ObjectName{};
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A box with OK: a warning stops a step, an error reports input that
    // contradicts itself, an information only tells.
    virtual void Tell(QWidget* parent, MessageKind kind, const QString& text) = 0;
    // Asks with Yes and No; true on Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& question) = 0;
    // Asks with Save, Discard and Cancel.
    virtual SaveAnswer AskToSave(QWidget* parent, const QString& question) = 0;
    // The text typed; nothing when cancelled.
    virtual std::optional<QString> AskText(QWidget* parent, const TextQuestion& question) = 0;
    // The colour chosen; nothing when cancelled.
    virtual std::optional<QColor> AskColor(QWidget* parent, const ColorQuestion& question) = 0;
    // The file chosen, with its folder; empty when cancelled.
    virtual QString AskFileName(QWidget* parent, const FileQuestion& question) = 0;
    // Runs a dialog of the program's own until it is closed; its result,
    // QDialog::Accepted or QDialog::Rejected.
    virtual int RunDialog(QDialog& dialog) = 0;

protected:
    Prompts() = default;
    Prompts(const Prompts&) = default;
    Prompts& operator=(const Prompts&) = default;
};

// The prompts in use: the program's dialogs, or those a ScopedPrompts put
// in their place.
Prompts& CurrentPrompts();

// Puts `prompts` in use while alive; then the ones before are used again.
class ScopedPrompts {
public:
    explicit ScopedPrompts(Prompts& prompts);
    ~ScopedPrompts();
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

private:
    Prompts* previous_;
};

}  // namespace molvex
