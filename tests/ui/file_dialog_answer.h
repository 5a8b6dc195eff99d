// Answers an open file dialog with a file name, as a user typing it would.
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>

// selectFile leaves the name box alone once it has the focus, which the
// dialog gives it when its window becomes active, sooner or later depending
// on the machine's load; the name is therefore also typed into the box.
inline void AnswerFileDialog(QFileDialog& dialog, const QString& file) {
    dialog.selectFile(file);
    if (auto* name_box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name_box->setText(file);
    // QFileDialog hides accept(); QDialog offers it.
    static_cast<QDialog&>(dialog).accept();
}
