// Saving what the program made (the grid, a list, a report, an image) to a
// file the user chooses: the save dialog, and a write that either replaces the
// file whole or leaves it as it was and tells the user why.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QWidget;

namespace molvex {

// Asks for a file name with a save dialog titled `title` over `parent` (the
// filters in their order, each a shown text and Qt's patterns; a name typed
// without an extension gets `default_suffix`; an existing file is replaced
// only after the user agreed; the dialog starts in `folder`, the working
// folder when empty). Empty when cancelled.
QString AskSaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                        const QString& default_suffix, const QString& folder);

// The filter every save dialog ends with: "All files (*.*)", matching any name.
QString AllFilesFilter();

// Writes `bytes` to `file_name` through WriteFileBytes: the file is replaced
// whole or keeps every byte it held. A failure is shown in an error box over
// `parent`, with the file's name and the system's reason. True when the file
// holds `bytes`.
bool WriteWholeFile(QWidget* parent, const QString& file_name, QByteArrayView bytes);

}  // namespace molvex
