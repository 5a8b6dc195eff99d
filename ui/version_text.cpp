#include "ui/version_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "build_date.h"

namespace molvex {

namespace {

// The form of the build's own date text ("Dec. 14, 2026").
const char* const kEnglishDateForm = "MMM. d, yyyy";

// The build date in the language's form, which the catalogue gives as a QDate
// format; English keeps the build's text, whose month names carry their own
// points ("May" has none).
QString BuildDateText() {
    const QString form = QCoreApplication::translate(
        "molvex::MainWindow", "MMM. d, yyyy", "QDate format of the build date in the About box");
    if (form == QLatin1String(kEnglishDateForm)) return QStringLiteral(MOLVEX_BUILD_DATE);
    const QDate built = QLocale::c().toDate(
        QStringLiteral(MOLVEX_BUILD_DATE).remove(QLatin1Char('.')), QStringLiteral("MMM d, yyyy"));
    return built.isValid() ? QLocale::c().toString(built, form) : QStringLiteral(MOLVEX_BUILD_DATE);
}

}  // namespace

QString VersionLine() {
    return QCoreApplication::translate("molvex::MainWindow", "Molvex %1 (built on %2)")
        .arg(QStringLiteral(MOLVEX_VERSION), BuildDateText());
}

}  // namespace molvex
