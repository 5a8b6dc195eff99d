// Stands in for the window's dialogs while alive: each question takes the
// next of the answers given in advance, and everything the window told or
// asked is kept in the order it came. A question that finds no answer left,
// or an answer of another kind, is kept as unexpected and gets the answer
// that changes nothing (No, Cancel, no text, colour or file); such a
// question, or an answer left over, fails the test when the script ends.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>

#include "ui/prompts.h"

namespace molvex {

enum class Prompted {
    Information,
    Warning,
    Error,
    YesNo,
    SaveDiscardCancel,
    Text,
    Color,
    FileName,
    Dialog,
};

// Answers to an input box and to a file dialog.
struct TypedText {
    QString Text;
};
struct ChosenFile {
    QString Name;
};
// Does what the user would in a dialog of the program's own, which is shown
// while it runs; a dialog the step leaves open is cancelled.
using DialogStep = std::function<void(QDialog&)>;

class ScriptedPrompts final : public Prompts {
public:
    // A button answers a question: Yes or No, or Save, Discard or Cancel for
    // the edits not yet saved. Cancel also closes an input box, a colour or
    // file dialog or a dialog of the program's own.
    using Answer =
        std::variant<QMessageBox::StandardButton, TypedText, QColor, ChosenFile, DialogStep>;

    // What the window told or asked. `Text` is a message's or question's
    // text, an input box's prompt, a file dialog's or other dialog's title;
    // the question itself is kept whole in its own field.
    struct Prompt {
        Prompted Kind;
        QString Text;
        TextQuestion Input{};
        ColorQuestion Color{};
        FileQuestion File{};
        bool Unexpected = false;
    };

    explicit ScriptedPrompts(std::initializer_list<Answer> answers = {}) : answers_(answers) {}
    ~ScriptedPrompts() override {
        if (QTest::currentTestFailed()) return;
        const auto unexpected = std::find_if(
            asked_.begin(), asked_.end(), [](const Prompt& prompt) { return prompt.Unexpected; });
        if (unexpected != asked_.end()) {
            const QByteArray what =
                "a prompt the script did not expect: " + unexpected->Text.toUtf8();
            QTest::qFail(what.constData(), __FILE__, __LINE__);
        } else if (!answers_.isEmpty()) {
            QTest::qFail("an answer no prompt took", __FILE__, __LINE__);
        }
    }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    void SetNextAnswer(Answer answer) { answers_ << std::move(answer); }

    const QList<Prompt>& Asked() const { return asked_; }

    QStringList Texts() const {
        QStringList texts;
        for (const Prompt& prompt : asked_) texts << prompt.Text;
        return texts;
    }
    // The texts of the message boxes, questions among them.
    QStringList Messages() const {
        QStringList texts;
        for (const Prompt& prompt : asked_) {
            if (IsMessageBox(prompt.Kind)) texts << prompt.Text;
        }
        return texts;
    }
    QList<Prompted> Kinds() const {
        QList<Prompted> kinds;
        for (const Prompt& prompt : asked_) kinds << prompt.Kind;
        return kinds;
    }

    void Tell(QWidget*, MessageKind kind, const QString& text) override {
        asked_ << Prompt{PromptedOf(kind), text};
    }

    bool AskYesNo(QWidget*, const QString& question) override {
        return Button(Take({Prompted::YesNo, question}), {QMessageBox::Yes, QMessageBox::No},
                      QMessageBox::No) == QMessageBox::Yes;
    }

    SaveAnswer AskToSave(QWidget*, const QString& question) override {
        switch (Button(Take({Prompted::SaveDiscardCancel, question}),
                       {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel},
                       QMessageBox::Cancel)) {
            case QMessageBox::Save: return SaveAnswer::Save;
            case QMessageBox::Discard: return SaveAnswer::Discard;
            default: return SaveAnswer::Cancel;
        }
    }

    std::optional<QString> AskText(QWidget*, const TextQuestion& question) override {
        const auto typed = Given<TypedText>(
            Take({.Kind = Prompted::Text, .Text = question.Prompt, .Input = question}));
        return typed ? std::optional<QString>(typed->Text) : std::nullopt;
    }

    std::optional<QColor> AskColor(QWidget*, const ColorQuestion& question) override {
        return Given<QColor>(Take({.Kind = Prompted::Color, .Text = {}, .Color = question}));
    }

    QString AskFileName(QWidget*, const FileQuestion& question) override {
        const auto file = Given<ChosenFile>(
            Take({.Kind = Prompted::FileName, .Text = question.Title, .File = question}));
        return file ? file->Name : QString();
    }

    int RunDialog(QDialog& dialog) override {
        const auto step = Given<DialogStep>(Take({Prompted::Dialog, dialog.windowTitle()}));
        dialog.show();
        if (step) (*step)(dialog);
        if (dialog.isVisible()) dialog.reject();
        return dialog.result();
    }

private:
    static bool IsMessageBox(Prompted kind) {
        return kind == Prompted::Information || kind == Prompted::Warning ||
               kind == Prompted::Error || kind == Prompted::YesNo ||
               kind == Prompted::SaveDiscardCancel;
    }

    static Prompted PromptedOf(MessageKind kind) {
        switch (kind) {
            case MessageKind::Warning: return Prompted::Warning;
            case MessageKind::Error: return Prompted::Error;
            case MessageKind::Information: break;
        }
        return Prompted::Information;
    }

    // Keeps `prompt` and hands out the next answer, if one is left.
    std::optional<Answer> Take(Prompt prompt) {
        asked_ << std::move(prompt);
        if (answers_.isEmpty()) return std::nullopt;
        return answers_.takeFirst();
    }

    QMessageBox::StandardButton Button(const std::optional<Answer>& answer,
                                       std::initializer_list<QMessageBox::StandardButton> fitting,
                                       QMessageBox::StandardButton safe) {
        const auto* button = answer ? std::get_if<QMessageBox::StandardButton>(&*answer) : nullptr;
        if (button != nullptr &&
            std::find(fitting.begin(), fitting.end(), *button) != fitting.end())
            return *button;
        asked_.last().Unexpected = true;
        return safe;
    }

    // The answer of type T; nothing for Cancel, and for an answer that does
    // not fit, which is unexpected.
    template <typename T>
    std::optional<T> Given(const std::optional<Answer>& answer) {
        if (answer) {
            if (const T* given = std::get_if<T>(&*answer)) return *given;
            const auto* button = std::get_if<QMessageBox::StandardButton>(&*answer);
            if (button != nullptr && *button == QMessageBox::Cancel) return std::nullopt;
        }
        asked_.last().Unexpected = true;
        return std::nullopt;
    }

    QList<Prompt> asked_;
    QList<Answer> answers_;
    ScopedPrompts in_use_{*this};
};

// Types `text` into an input box, or cancels it when there is none.
inline ScriptedPrompts::Answer TypedOrCancel(const std::optional<QString>& text) {
    if (text) return TypedText{*text};
    return QMessageBox::Cancel;
}

}  // namespace molvex
