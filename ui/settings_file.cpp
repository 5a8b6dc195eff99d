#include "ui/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace molvex {

namespace {
const QString kSettingsFileName = QStringLiteral("settings.ini");
}

QString SettingsFilePath(const QString& programFolder) {
    // QSettings writes through a temporary file and a lock file beside the
    // settings file, so the folder itself must be writable.
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(kSettingsFileName);
    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Molvex");
    QDir().mkpath(userFolder);
    return QDir(userFolder).filePath(kSettingsFileName);
}

}  // namespace molvex
