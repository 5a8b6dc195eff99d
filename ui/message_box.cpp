/*
 * Hands every box and yes/no question to CurrentPrompts(), and joins a core message into one text:
 * its own line first, then one translated line per detail.
 */
#include "ui/message_box.h"

#include <QCoreApplication>

#include "ui/prompts.h"

namespace molvex {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate(kMessageContext, text); }

}  // namespace

void ShowMessage(QWidget* parent, MessageKind kind, const QString& text) {
    CurrentPrompts().Tell(parent, kind, text);
}

QString UserMessageText(const UserMessage& message) {
    auto translated = [](const UserMessage& m) {
        // Translated before filling, so the catalogue is searched with the unfilled text and not
        // one carrying this message's values.
        return QString::fromStdString(m.Fill(Tr(m.Text).toStdString()));
    };
    QString text = translated(message);
    for (const UserMessage& detail : message.Details) text += '\n' + translated(detail);
    return text;
}

void ShowUserMessage(QWidget* parent, const UserMessage& message) {
    ShowMessage(parent, message.Kind, UserMessageText(message));
}

bool Confirm(QWidget* parent, const QString& question) {
    return CurrentPrompts().AskYesNo(parent, question);
}

}  // namespace molvex
