#include "ui/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include "ui/message_box.h"
#include "ui/prompts.h"

namespace molvex {

QString AskSaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                        const QString& default_suffix) {
    return CurrentPrompts().AskFileName(parent, {.Title = title,
                                                 .Filters = filters,
                                                 .DefaultSuffix = default_suffix,
                                                 .ObjectName = QStringLiteral("saveFileDialog")});
}

// The data page's texts, used under its context so that they share its
// translations.

QString AllFilesFilter() {
    return QCoreApplication::translate("molvex::MainWindow", "All files (*.*)") +
           QStringLiteral(" (*)");
}

bool WriteWholeFile(QWidget* parent, const QString& file_name, const QByteArray& bytes) {
    QSaveFile file(file_name);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        ShowMessage(parent, MessageKind::Error,
                    QCoreApplication::translate("molvex::MainWindow",
                                                "The file \"%1\" cannot be written.\n%2")
                        .arg(QDir::toNativeSeparators(file_name), file.errorString()));
    }
    return written;
}

}  // namespace molvex
