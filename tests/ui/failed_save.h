// What the tests of every window that saves share: the ways a save fails, as
// rows of a data-driven test, and the checks that such a save kept the old
// file and said why.
#pragma once

#include <QDir>
#include <QFile>
#include <QtTest>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "tests/support/full_disk.h"
#include "tests/ui/scripted_prompts.h"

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
    molvex::ScriptedPrompts prompts;
    {
        std::optional<molvex::FileSizeLimit> limit;
        if (full_disk) limit.emplace(static_cast<rlim_t>(old.size()));
        QVERIFY(!save(path));
    }
    QCOMPARE(prompts.Kinds(), QList<molvex::Prompted>{molvex::Prompted::Error});
    QCOMPARE(prompts.Texts(), QStringList{QStringLiteral("The file \"%1\" cannot be written.\n%2")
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
