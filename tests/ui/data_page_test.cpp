// The data page on its own: what it tells the window (the file the grid
// belongs to, its unsaved edits, a loaded file), the grid's rows for the
// reader, and its question about the edits before quitting.
#include "ui/pages/data_page.h"

#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/ui/scripted_prompts.h"

using namespace molvex;

class DataPageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void LoadTellsTheFileNameAndTheCleanGrid();
    void EditsAndSavesTellTheUnsavedEdits();
    void AFailedLoadTellsNothing();
    void RowsAreInTheShownOrder();
    void CancelledQuittingKeepsTheEdits();

private:
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    QTableWidget* Grid() { return page_->findChild<QTableWidget*>(QStringLiteral("dataGrid")); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<DataPage> page_;
};

// Every test function gets a fresh folder and page; a folder that cannot be created fails the test
// before it runs.
void DataPageTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    page_ = std::make_unique<DataPage>();
}

void DataPageTest::cleanup() {
    // The page is destroyed before the folder, so it goes while the files it loaded still exist.
    page_.reset();
    dir_.reset();
}

// qFatal ends the whole test run when the file cannot be opened or fewer bytes are written than
// given, because no later check would mean anything then.
QString DataPageTest::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = dir_->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void DataPageTest::LoadTellsTheFileNameAndTheCleanGrid() {
    const QString path = WriteFile(QStringLiteral("table.csv"), "a,b\n");
    // These spies are set before loading, so they count every signal of the load: one FileLoaded,
    // one FileNameChanged carrying the path, and one UnsavedEditsChanged with false for the clean
    // grid.
    QSignalSpy loaded(page_.get(), &DataPage::FileLoaded);
    QSignalSpy names(page_.get(), &DataPage::FileNameChanged);
    QSignalSpy edits(page_.get(), &DataPage::UnsavedEditsChanged);
    QVERIFY(page_->LoadFile(path));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.first().first().toString(), path);
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.first().first().toBool(), false);
}

void DataPageTest::EditsAndSavesTellTheUnsavedEdits() {
    QVERIFY(page_->LoadFile(WriteFile(QStringLiteral("table.csv"), "a,b\n")));
    // These spies are set after loading, so they count only what the edit and the save emit.
    QSignalSpy names(page_.get(), &DataPage::FileNameChanged);
    QSignalSpy edits(page_.get(), &DataPage::UnsavedEditsChanged);
    Grid()->item(0, 0)->setText(QStringLiteral("edited"));
    QVERIFY(page_->HasUnsavedEdits());
    QCOMPARE(edits.count(), 1);
    // takeFirst removes the edit's signal, so the single signal counted after saving is the save's
    // false.
    QCOMPARE(edits.takeFirst().first().toBool(), true);

    const QString saved = dir_->filePath(QStringLiteral("saved.csv"));
    QVERIFY(page_->Save(saved));
    QVERIFY(!page_->HasUnsavedEdits());
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.first().first().toBool(), false);
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.first().first().toString(), saved);
}

void DataPageTest::AFailedLoadTellsNothing() {
    // No answers are scripted; the prompts record the one error message the failed load shows.
    ScriptedPrompts prompts;
    QSignalSpy loaded(page_.get(), &DataPage::FileLoaded);
    QSignalSpy names(page_.get(), &DataPage::FileNameChanged);
    QSignalSpy edits(page_.get(), &DataPage::UnsavedEditsChanged);
    QVERIFY(!page_->LoadFile(dir_->filePath(QStringLiteral("missing.csv"))));
    QCOMPARE(prompts.Asked().size(), 1);
    QCOMPARE(prompts.Asked().first().Kind, Prompted::Error);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(names.count(), 0);
    QCOMPARE(edits.count(), 0);
}

void DataPageTest::RowsAreInTheShownOrder() {
    QVERIFY(page_->LoadFile(WriteFile(QStringLiteral("rows.csv"), "first\nsecond\n")));
    // Moves the second row to the top on screen only; the items keep their model positions.
    Grid()->verticalHeader()->moveSection(1, 0);
    const DataTable rows = page_->Rows();
    // At least two rows are required, since the grid may hold more rows than the file's two lines.
    QVERIFY(rows.size() >= 2);
    QCOMPARE(rows[0].front(), "second");
    QCOMPARE(rows[1].front(), "first");
}

void DataPageTest::CancelledQuittingKeepsTheEdits() {
    QVERIFY(page_->LoadFile(WriteFile(QStringLiteral("table.csv"), "a,b\n")));
    Grid()->item(0, 0)->setText(QStringLiteral("edited"));
    {
        // Each set of scripted answers lives only inside its block, so the Cancel answer cannot
        // reach the Discard call.
        ScriptedPrompts cancel{QMessageBox::Cancel};
        // Cancel returns false, which stops quitting, and the edits stay unsaved.
        QVERIFY(!page_->SettleUnsavedEditsBeforeQuitting());
    }
    QVERIFY(page_->HasUnsavedEdits());
    {
        ScriptedPrompts discard{QMessageBox::Discard};
        // Discard returns true, so quitting may go on.
        QVERIFY(page_->SettleUnsavedEditsBeforeQuitting());
    }
}

QTEST_MAIN(DataPageTest)
#include "data_page_test.moc"
