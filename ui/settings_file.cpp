#include "ui/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace molvex {

namespace {
const QString kSettingsFileName = QStringLiteral("settings.ini");
}

QString SettingsFilePath(const QString& program_folder) {
    // QSettings writes through a temporary file and a lock file beside the
    // settings file, so the folder itself must be writable.
    const QFileInfo folder(program_folder);
    if (folder.isDir() && folder.isWritable())
        return QDir(program_folder).filePath(kSettingsFileName);
    const QString user_folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Molvex");
    QDir().mkpath(user_folder);
    return QDir(user_folder).filePath(kSettingsFileName);
}

}  // namespace molvex
