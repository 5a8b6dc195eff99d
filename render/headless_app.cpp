#include "render/headless_app.h"

#include <QByteArray>
#include <QtGlobal>

namespace molvex {

HeadlessGuiApp::HeadlessGuiApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

}  // namespace molvex
