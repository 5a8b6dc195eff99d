// What the point list and drawing conditions tests share: a save dialog
// answered with a name.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <memory>
#include <string>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/system_model.h"
#include "tests/ui/example_models.h"
#include "tests/ui/file_dialog_answer.h"

// Answers the next save dialog, once it is open, with `file_name` (typed as
// the user would, so the default suffix applies), first keeping its filters
// and default suffix in `filters` and `suffix`.
class SaveDialogAnswer {
public:
    explicit SaveDialogAnswer(QString file_name) : file_name_(std::move(file_name)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start(10);
    }
    QStringList filters;
    QString suffix;
    bool answered = false;

private:
    void Answer() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() || answered) return;
        answered = true;
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        AnswerFileDialog(*dialog, file_name_);
    }

    QString file_name_;
    QTimer poll_;
};
