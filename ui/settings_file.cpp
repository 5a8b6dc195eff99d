#include "ui/settings_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include "ui/message_box.h"

namespace molvex {

namespace {

const QString kSettingsFileName = QStringLiteral("settings.ini");

bool IsControlByte(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return (code < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || code == 0x7F;
}

// Whether `bytes` can be the settings file: lines of "[Section]",
// "key=value", ";comment" or nothing (a line that ends in a backslash goes on
// in the next one), the same lines QSettings reads without a format error,
// in text without control characters, which QSettings escapes in what it
// writes and no one types. A value in a Windows code page rather than UTF-8
// passes: settings files of older versions may hold one. A file cut short in
// a crash, or overwritten by something else, does not: QSettings would keep
// its fragments as keys and write them back at the next change.
bool IsSettingsText(const QByteArray& bytes) {
    if (std::any_of(bytes.begin(), bytes.end(), IsControlByte)) return false;
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    bool continued = false;
    for (const QByteArray& line_bytes : text.split('\n')) {
        const QByteArray line = line_bytes.trimmed();
        const bool continuation = std::exchange(continued, line.endsWith('\\'));
        if (continuation || line.isEmpty() || line.startsWith(';')) continue;
        const bool sound = line.startsWith('[') ? line.contains(']') : line.contains('=');
        if (!sound) return false;
    }
    return true;
}

// "<path>.unreadable-<local time>", numbered when a file of that name exists:
// an earlier file set aside is never replaced (QFile::rename does not
// replace either).
QString SetAsideName(const QString& path) {
    const QString stem = path + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = stem + '-' + QString::number(number);
    return name;
}

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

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

SettingsFile::SettingsFile(const QString& path) : path_(path) {
    SetAsideIfDamaged();
    settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
    // Written through a temporary file renamed over the old one, never in
    // place: a file that could not be set aside cannot be replaced either,
    // so a damaged one stays as it is.
    settings_->setAtomicSyncRequired(true);
    if (settings_->status() == QSettings::AccessError) {
        opening_notes_ << QCoreApplication::translate(
                              "molvex::SettingsFile",
                              "The settings file \"%1\" cannot be read. Molvex starts with its "
                              "default language and options.")
                              .arg(Shown(path_));
    }
}

void SettingsFile::SetAsideIfDamaged() {
    QFile file(path_);
    // A file that cannot be opened is reported by QSettings.
    if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly)) return;
    const bool damaged = !IsSettingsText(file.readAll());
    file.close();
    if (!damaged) return;
    const QString aside = SetAsideName(path_);
    if (file.rename(aside)) {
        opening_notes_ << QCoreApplication::translate(
                              "molvex::SettingsFile",
                              "The settings file \"%1\" holds something other than settings and "
                              "was renamed to \"%2\". Molvex starts with its default language "
                              "and options.")
                              .arg(Shown(path_), Shown(aside));
    } else {
        opening_notes_
            << QCoreApplication::translate(
                   "molvex::SettingsFile",
                   "The settings file \"%1\" is damaged and cannot be renamed aside:\n%2\n"
                   "Remove or repair it to keep the language and options.")
                   .arg(Shown(path_), file.errorString());
    }
}

QVariant SettingsFile::Value(const QString& key, const QVariant& fallback) const {
    return settings_->value(key, fallback);
}

void SettingsFile::SetValue(const QString& key, const QVariant& value) {
    // The file holds every value as text, and reads it back as text.
    if (settings_->contains(key) && settings_->value(key).toString() == value.toString()) return;
    settings_->setValue(key, value);
    unsaved_values_ = true;
}

void SettingsFile::Write(QWidget* parent) {
    if (!std::exchange(unsaved_values_, false)) return;
    settings_->sync();
    // QSettings keeps the first error it met, so a file that could not be
    // read is not taken as written either.
    if (settings_->status() == QSettings::NoError || std::exchange(told_not_kept_, true)) return;
    ShowMessage(parent, MessageKind::Warning,
                QCoreApplication::translate(
                    "molvex::SettingsFile",
                    "The settings file \"%1\" cannot be written. The language and options will "
                    "not be kept after Molvex quits.")
                    .arg(Shown(path_)));
}

void SettingsFile::ReportOpening(QWidget* parent) {
    for (const QString& note : std::exchange(opening_notes_, {}))
        ShowMessage(parent, MessageKind::Warning, note);
}

}  // namespace molvex
