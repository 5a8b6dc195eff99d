// Answers the modal boxes a click opens, while alive: an input box gets the
// text given (or is cancelled), a question gets the button given, a colour
// dialog the colour given (or is cancelled), any other message box OK. What
// each box said is kept in the order the boxes came.
#pragma once

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>

struct ModalScript {
    std::optional<QString> Input{};  // nothing: Cancel
    QMessageBox::StandardButton Question = QMessageBox::Yes;
    std::optional<QColor> Color{};  // nothing: Cancel
};

class ModalAnswers {
public:
    explicit ModalAnswers(ModalScript script = {}) : script_(std::move(script)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start(10);
    }

    // The texts of the message boxes, and of each input box its title,
    // prompt and the text it was opened with.
    QStringList messages;
    struct Asked {
        QString Title, Prompt, Prefilled;
    };
    QList<Asked> asked;
    int colour_dialogs = 0;

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            QAbstractButton* button = box->button(script_.Question);
            if (button == nullptr) button = box->button(QMessageBox::Ok);
            button->click();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            asked << Asked{input->windowTitle(), input->labelText(), input->textValue()};
            if (script_.Input) {
                input->setTextValue(*script_.Input);
                input->accept();
            } else {
                input->reject();
            }
        } else if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
            ++colour_dialogs;
            if (script_.Color) {
                colours->setCurrentColor(*script_.Color);
                colours->accept();
            } else {
                colours->reject();
            }
        }
    }

    ModalScript script_;
    QTimer poll_;
};
