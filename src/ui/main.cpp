// The desktop program: creates the eight windows in their fixed order, shows the main window
// and its tray icon, opens the files named on its command line, and runs the window message
// loop until the main window closes.
#include <QApplication>
#include <QIcon>
#include <QStandardPaths>

#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/message_pump.h"
#include "program_windows.h"
#include "settings/settings.h"

using namespace tornel;

int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(resources);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(platform::kApplicationTitle));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tornel.png")));

    const std::string progIni =
        core::progIniPath(platform::toFileName(QCoreApplication::applicationDirPath()),
                          platform::toFileName(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));

    platform::QtDialogs dialogs;
    platform::MessagePump pump;
    ui::ProgramWindows windows(progIni, dialogs, pump);
    dialogs.setParentWindow(&windows.form1);
    windows.form1.show();
    windows.form1.showTrayIcon();
    // "tornel FILE..." opens each file as its kind's open command would; Qt took its own options.
    QStringList files = QCoreApplication::arguments();
    files.removeFirst();
    windows.form1.openFiles(files);
    return application.exec();
}
