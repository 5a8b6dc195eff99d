// Sets a file's modification time an hour back, so that a test sees whether
// something wrote the file again within the same second.
#pragma once

#include <QDateTime>
#include <QFile>
#include <optional>

// The time set; nothing when the file cannot be opened or its time not set.
inline std::optional<QDateTime> BackdateAnHour(const QString& path) {
    const QDateTime written =
        QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(written, QFileDevice::FileModificationTime)) {
        return std::nullopt;
    }
    return written;
}
