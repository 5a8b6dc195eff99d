// Start-up: the application, its windows and the event loop. The windows are
// created once, in a fixed order with the main window first, and live until
// the program ends.
#include <QApplication>

#include "ui/main_window.h"
#include "ui/settings_file.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Molvex 3"));

    molvex::MainWindow main_window(molvex::SettingsFilePath(QApplication::applicationDirPath()),
                                   QApplication::arguments().mid(1));

    main_window.show();
    return QApplication::exec();
}
