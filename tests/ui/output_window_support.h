// What the point list and drawing conditions tests share: a save dialog
// answered with a name, and the checks of a save that fails.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/system_model.h"
#include "tests/support/full_disk.h"
#include "tests/ui/example_models.h"
#include "tests/ui/file_dialog_answer.h"
#include "tests/ui/modal_answers.h"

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

// The ways a save fails, as rows of a data-driven test for each name: a
// folder that is not there, and a disk that fills while an older file of the
// name stands.
inline void AddFailedSaveRows(const QStringList& names) {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("full_disk");
    QTest::addColumn<QString>("reason");
    for (const QString& name : names) {
        QTest::addRow("missing folder, %s", qPrintable(name))
            << "no-such-folder/" + name << false << "No such file or directory";
        QTest::addRow("full disk, %s", qPrintable(name)) << name << true << "File too large";
    }
}

// Runs `save` on the row's file in `folder`, where it must fail: one error box
// names the file and the system's reason, an older file keeps every byte (and
// none is made where there was none), and no other file is left behind.
inline void CheckFailedSave(const QString& folder,
                            const std::function<bool(const QString&)>& save) {
    QFETCH(QString, name);
    QFETCH(bool, full_disk);
    QFETCH(QString, reason);
    const QString path = QDir(folder).filePath(name);
    const QByteArray old = "the older file\r\n";
    if (full_disk) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    const std::set<std::string> entries = molvex::FolderEntries(folder.toStdString());
    ModalAnswers answers;
    {
        std::optional<molvex::FileSizeLimit> limit;
        if (full_disk) limit.emplace(static_cast<rlim_t>(old.size()));
        QVERIFY(!save(path));
    }
    QCOMPARE(answers.messages, QStringList{QStringLiteral("The file \"%1\" cannot be written.\n%2")
                                               .arg(QDir::toNativeSeparators(path), reason)});
    QFile file(path);
    if (full_disk) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    } else {
        QVERIFY(!file.exists());
    }
    QVERIFY(molvex::FolderEntries(folder.toStdString()) == entries);
}
