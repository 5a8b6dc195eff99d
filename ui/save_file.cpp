/*
 * Joins the program's prompts and the core file writer for saving. AskSaveFileName turns its
 * arguments into a dialog request, and AllFilesFilter builds the filter that ends each list.
 * WriteWholeFile hands the name and bytes to WriteFileBytes and shows any failure in an error box.
 * The texts are translated under the main window's context.
 */
#include "ui/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <string_view>

#include "core/file_write.h"
#include "ui/message_box.h"
#include "ui/prompts.h"

namespace molvex {

QString AskSaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                        const QString& default_suffix, const QString& folder) {
    // Every dialog from this function carries the same object name, "saveFileDialog".
    return CurrentPrompts().AskFileName(parent, {.Title = title,
                                                 .Folder = folder,
                                                 .Filters = filters,
                                                 .DefaultSuffix = default_suffix,
                                                 .ObjectName = QStringLiteral("saveFileDialog")});
}

// The data page's texts, used under its context so that they share its
// translations.

QString AllFilesFilter() {
    // Only the shown text is translated; the pattern is appended as it stands. The English result
    // is "All files (*.*) (*)", and it matches any name whatever the translation says.
    return QCoreApplication::translate("molvex::MainWindow", "All files (*.*)") +
           QStringLiteral(" (*)");
}

bool WriteWholeFile(QWidget* parent, const QString& file_name, QByteArrayView bytes) {
    // encodeName gives the name in the file system's local 8-bit form, and the byte view's size is
    // cast to the std::size_t that string_view takes.
    const FileWriteResult written =
        WriteFileBytes(QFile::encodeName(file_name).toStdString(),
                       std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    if (!written.Ok) {
        // The reason comes from the writer in the local 8-bit encoding, and the path is shown with
        // native separators.
        ShowMessage(parent, MessageKind::Error,
                    QCoreApplication::translate("molvex::MainWindow",
                                                "The file \"%1\" cannot be written.\n%2")
                        .arg(QDir::toNativeSeparators(file_name),
                             QString::fromLocal8Bit(written.Error.c_str())));
    }
    // The error box changes nothing here; the result is the writer's own.
    return written.Ok;
}

}  // namespace molvex
