// Where the program keeps its settings, "settings.ini" beside the executable,
// and the one way the windows read and write it. A file that holds something
// other than settings is set aside rather than read, a value is written only
// when it changes, and the user hears when the settings cannot be kept.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;

namespace molvex {

// "settings.ini" in `program_folder`. An installed program usually cannot
// write there; the file then lives in the user's configuration folder
// (~/.config/Molvex on Linux) so that the settings are still kept.
QString SettingsFilePath(const QString& program_folder);

class SettingsFile {
public:
    // Opens the settings file at `path`. A file that is not an INI file (see
    // settings_file.cpp) is first renamed to "<path>.unreadable-<time>", its
    // bytes untouched, and the program starts with its defaults.
    explicit SettingsFile(const QString& path);

    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // `key` is "Section/Name".
    QVariant Value(const QString& key, const QVariant& fallback = {}) const;
    // Stores `value` (text, a number or a truth value) for the next Write,
    // unless the file holds it already.
    void SetValue(const QString& key, const QVariant& value);
    // Writes the values stored since the last write, if there are any. When
    // they cannot be written the user is told, over `parent`, the first
    // time in this run only; the program goes on with them.
    void Write(QWidget* parent);
    // Tells the user, over `parent`, what opening the file found: a file set
    // aside, or one that cannot be read. Once; later calls show nothing.
    void ReportOpening(QWidget* parent);

private:
    void SetAsideIfDamaged();

    const QString path_;
    QStringList opening_notes_;
    bool unsaved_values_ = false;
    bool told_not_kept_ = false;
    // Opened once the file is known to be settings, or set aside.
    std::unique_ptr<QSettings> settings_;
};

}  // namespace molvex
