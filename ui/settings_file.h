// Where the program keeps its settings: "settings.ini" beside the executable.
#pragma once

#include <QString>

namespace molvex {

// "settings.ini" in `program_folder`. An installed program usually cannot
// write there; the file then lives in the user's configuration folder
// (~/.config/Molvex on Linux) so that the settings are still kept.
QString SettingsFilePath(const QString& program_folder);

}  // namespace molvex
