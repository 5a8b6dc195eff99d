#include "ui/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace molvex {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate(kMessageContext, text); }

}  // namespace

void ShowMessage(QWidget* parent, MessageKind kind, const QString& text) {
    switch (kind) {
        case MessageKind::Warning:
            QMessageBox::warning(parent, Tr(QT_TRANSLATE_NOOP("Molvex", "Warning")), text);
            break;
        case MessageKind::Error:
            QMessageBox::critical(parent, Tr(QT_TRANSLATE_NOOP("Molvex", "Error")), text);
            break;
        case MessageKind::Information:
            QMessageBox::information(parent, Tr(QT_TRANSLATE_NOOP("Molvex", "Information")), text);
            break;
    }
}

QString UserMessageText(const UserMessage& message) {
    auto translated = [](const UserMessage& m) {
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
    return QMessageBox::question(parent, Tr(QT_TRANSLATE_NOOP("Molvex", "Confirmation")), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

}  // namespace molvex
