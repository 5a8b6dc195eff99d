// The message boxes of the windows: a warning stops a step, an error reports
// input that contradicts itself, an information box only tells, and a
// confirmation asks before a step that leaves or discards something. Short
// forms of what the prompts in use (ui/prompts.h) tell and ask.
#pragma once

#include <QString>

#include "core/messages.h"

class QWidget;

namespace molvex {

void ShowMessage(QWidget* parent, MessageKind kind, const QString& text);

// A message of the core, translated and then filled with its values; its
// details (where it was found) follow on lines of their own, translated too.
QString UserMessageText(const UserMessage& message);
void ShowUserMessage(QWidget* parent, const UserMessage& message);

// Asks `question` with Yes and No; true on Yes.
bool Confirm(QWidget* parent, const QString& question);

}  // namespace molvex
