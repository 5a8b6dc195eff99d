#include "ui/translations_folder.h"

#include <QDir>
#include <QFileInfo>

namespace molvex {

namespace {
// Japanese is the one catalogue shipped: a folder that holds it is the
// catalogue folder.
const QString kCatalogueFileName = QStringLiteral("molvex_ja.qm");
}  // namespace

QString TranslationsFolder(const QString& program_folder) {
    const QDir program(program_folder);
    const QString beside_program =
        QDir::cleanPath(program.filePath(QStringLiteral("translations")));
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral("../share/molvex/translations")));
    for (const QString& folder : {beside_program, installed}) {
        if (QFileInfo(QDir(folder).filePath(kCatalogueFileName)).isFile()) return folder;
    }
    return beside_program;
}

}  // namespace molvex
