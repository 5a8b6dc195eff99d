// The program's own dialogs behind the prompts, built as they are shown but
// not run: the message boxes' icons, titles and buttons, the input box, the
// colour dialog's custom colours, and the file dialogs with the default
// suffix that follows the chosen filter.
#include "ui/dialog_prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace molvex;

using BoxMaker = std::function<std::unique_ptr<QMessageBox>()>;
// Registering the factory type lets a data row carry a function, so each box is built inside
// MessageBoxes itself and owned by that run rather than made while the table is filled.
Q_DECLARE_METATYPE(BoxMaker)
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

class DialogPromptsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each _data slot with the slot of the same name and runs that slot once for
    // every row added there.
    void MessageBoxes_data();
    void MessageBoxes();
    void TextDialogShowsTheQuestion();
    void ColorDialogOffersTheInitialColourOnlyWhenAsked();
    void FileDialogs_data();
    void FileDialogs();
    void DefaultSuffixFollowsTheChosenFilter();
};

void DialogPromptsTest::MessageBoxes_data() {
    QTest::addColumn<BoxMaker>("make");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("default_button");
    QTest::addColumn<QMessageBox::StandardButton>("escape_button");  // NoButton: Qt's choice
    const QString text = QStringLiteral("text");
    // Wraps one MessageKind into a box factory; kind and text are captured by value, so the
    // factory stays valid after this function returns.
    const auto told = [text](MessageKind kind) {
        return BoxMaker([kind, text] { return NewMessageBox(nullptr, kind, text); });
    };
    // The three plain messages differ only in icon and title; each offers a lone Ok that is also
    // the default.
    QTest::newRow("warning") << told(MessageKind::Warning) << QMessageBox::Warning << "Warning"
                             << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok
                             << QMessageBox::NoButton;
    QTest::newRow("error") << told(MessageKind::Error) << QMessageBox::Critical << "Error"
                           << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok
                           << QMessageBox::NoButton;
    QTest::newRow("information") << told(MessageKind::Information) << QMessageBox::Information
                                 << "Information" << QMessageBox::StandardButtons(QMessageBox::Ok)
                                 << QMessageBox::Ok << QMessageBox::NoButton;
    QTest::newRow("yes or no") << BoxMaker([text] { return NewYesNoBox(nullptr, text); })
                               << QMessageBox::Question << "Confirmation"
                               << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::Yes
                               << QMessageBox::NoButton;
    // Only this row names an escape button, so only here does the test check that Escape means
    // Cancel.
    QTest::newRow("save, discard or cancel")
        << BoxMaker([text] { return NewSaveBox(nullptr, text); }) << QMessageBox::Question
        << "Confirmation" << (QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)
        << QMessageBox::Save << QMessageBox::Cancel;
}

void DialogPromptsTest::MessageBoxes() {
    QFETCH(BoxMaker, make);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, title);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, default_button);
    QFETCH(QMessageBox::StandardButton, escape_button);
    // Each row builds its own box; it is destroyed when the unique_ptr leaves scope, never shown
    // or run.
    const std::unique_ptr<QMessageBox> box = make();
    QCOMPARE(box->text(), QStringLiteral("text"));
    QCOMPARE(box->icon(), icon);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->standardButtons(), buttons);
    // defaultButton() returns the button widget, so the expected one is looked up from the
    // standard button through button().
    QCOMPARE(box->defaultButton(), box->button(default_button));
    // For NoButton rows Qt picks the escape button itself, so no value is checked.
    if (escape_button != QMessageBox::NoButton)
        QCOMPARE(box->escapeButton(), box->button(escape_button));
}

// The dialog keeps the prefilled text as given, the "-10" included, and stays a plain text input
// whose characters are shown as typed.
void DialogPromptsTest::TextDialogShowsTheQuestion() {
    const std::unique_ptr<QInputDialog> dialog =
        NewTextDialog(nullptr, {.Title = "Title", .Prompt = "Prompt", .Prefilled = "-10"});
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Title"));
    QCOMPARE(dialog->labelText(), QStringLiteral("Prompt"));
    QCOMPARE(dialog->textValue(), QStringLiteral("-10"));
    QCOMPARE(dialog->inputMode(), QInputDialog::TextInput);
    QCOMPARE(dialog->textEchoMode(), QLineEdit::Normal);
}

void DialogPromptsTest::ColorDialogOffersTheInitialColourOnlyWhenAsked() {
    const QColor earlier(1, 2, 3);
    // Every custom slot is set to one known colour first, so any change a question makes to these
    // process-wide slots shows.
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, earlier);
    const QColor initial(10, 20, 30);
    // Without the flag only the dialog's current colour is set; custom slot 0 must still hold the
    // earlier colour.
    QCOMPARE(NewColorDialog(nullptr, {.Initial = initial})->currentColor(), initial);
    // The custom colours are the user's until a question asks otherwise.
    QCOMPARE(QColorDialog::customColor(0), earlier);

    // The dialog returned here is dropped at once; only its effect on the shared custom colours is
    // checked, and that effect stays for later tests in the same process.
    NewColorDialog(nullptr, {.Initial = initial, .OffersOnlyInitialAsCustom = true});
    QCOMPARE(QColorDialog::customColor(0), initial);
    // With the flag, slot 0 holds the initial colour and every other slot is reset to white.
    for (int i = 1; i < QColorDialog::customCount(); ++i)
        QCOMPARE(QColorDialog::customColor(i), QColor(Qt::white));
}

void DialogPromptsTest::FileDialogs_data() {
    // The access kind travels as an int and is cast back to FileAccess in the test, since no
    // metatype is declared for it here.
    QTest::addColumn<int>("access");
    QTest::addColumn<QFileDialog::AcceptMode>("accept_mode");
    QTest::addColumn<QFileDialog::FileMode>("file_mode");
    QTest::newRow("open") << static_cast<int>(FileAccess::Open) << QFileDialog::AcceptOpen
                          << QFileDialog::ExistingFile;
    QTest::newRow("save") << static_cast<int>(FileAccess::Save) << QFileDialog::AcceptSave
                          << QFileDialog::AnyFile;
}

void DialogPromptsTest::FileDialogs() {
    QFETCH(int, access);
    QFETCH(QFileDialog::AcceptMode, accept_mode);
    QFETCH(QFileDialog::FileMode, file_mode);
    // A real, existing folder lets directory() report exactly that path; the folder is removed
    // when the test returns.
    QTemporaryDir folder;
    // Each text names its patterns twice: once in the visible name and once in the trailing
    // parentheses the dialog filters by.
    const QStringList filters{"Data files (*.csv; *.txt) (*.csv *.txt)", "All files (*.*) (*)"};
    const std::unique_ptr<QFileDialog> dialog =
        NewFileDialog(nullptr, {.Access = static_cast<FileAccess>(access),
                                .Title = "Title",
                                .Folder = folder.path(),
                                .OfferedName = "offered.csv",
                                .Filters = filters,
                                .DefaultSuffix = "csv",
                                .ObjectName = "someFileDialog"});
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Title"));
    QCOMPARE(dialog->objectName(), QStringLiteral("someFileDialog"));
    QCOMPARE(dialog->acceptMode(), accept_mode);
    QCOMPARE(dialog->fileMode(), file_mode);
    QCOMPARE(dialog->directory().path(), folder.path());
    // The offered name is preselected inside the folder, so the selection is its full path there.
    QCOMPARE(dialog->selectedFiles(), QStringList{folder.filePath("offered.csv")});
    QCOMPARE(dialog->nameFilters(), filters);
    // The filters' own texts name their patterns.
    QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
}

void DialogPromptsTest::DefaultSuffixFollowsTheChosenFilter() {
    // FilterSuffixes pairs with Filters by position: png for the first filter, svg for the second.
    const QStringList filters{"PNG image files (*.png) (*.png)", "SVG drawings (*.svg) (*.svg)"};
    const std::unique_ptr<QFileDialog> dialog = NewFileDialog(
        nullptr, {.Filters = filters, .DefaultSuffix = "png", .FilterSuffixes = {"png", "svg"}});
    // Emitting the signal reaches the dialog's handler as its own filter change would.
    emit dialog->filterSelected(filters[1]);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("svg"));
    // A text that matches no filter keeps the last suffix, svg, rather than going back to png.
    emit dialog->filterSelected(QStringLiteral("a filter of no question"));
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("svg"));
    emit dialog->filterSelected(filters[0]);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("png"));
    // Without suffixes of its own, a filter leaves the default alone.
    const std::unique_ptr<QFileDialog> plain =
        NewFileDialog(nullptr, {.Filters = filters, .DefaultSuffix = "csv"});
    emit plain->filterSelected(filters[1]);
    QCOMPARE(plain->defaultSuffix(), QStringLiteral("csv"));
}

// Defines main, which creates the application object the widgets need and runs every private slot.
QTEST_MAIN(DialogPromptsTest)
#include "dialog_prompts_test.moc"
