#include "render/headless_app.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

namespace molvex {

namespace {

// Qt's own warnings (a missing runtime folder, a device that would not open)
// are noise on a terminal: the tools report every failure in their own words.
void DropQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
    }
}

}  // namespace

HeadlessGuiApp::HeadlessGuiApp() {
    qInstallMessageHandler(DropQtWarnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

}  // namespace molvex
