// The desktop program: creates the eight windows in their fixed order, shows the main window
// and its tray icon, opens the files named on its command line, and runs the window message
// loop until the main window closes or a logout or kill (SIGTERM, SIGHUP) ends it as closing does.
#include <QApplication>
#include <QIcon>
#include <QStandardPaths>

#include "lang/language_table.h"
#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/message_pump.h"
#include "platform/stop_signals.h"
#include "program_windows.h"
#include "settings/settings.h"

using namespace tornel;

int main(int argc, char* argv[]) {
    Q_INIT_RESOURCE(resources);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(platform::kApplicationTitle));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/tornel.png")));

    const std::string executableDir = platform::toFileName(QCoreApplication::applicationDirPath());
    const std::string progIni = core::progIniPath(
        executableDir, platform::toFileName(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    // An installed program keeps its language files and guides in its share folder, not in bin.
    const std::string programFolder = core::shippedFilesFolder(executableDir, executableDir + "/" TORNEL_DATA_FROM_BIN);

    // Caught before the windows exist, so a stop that comes while they are made waits in the pipe
    // until the message loop runs.
    platform::StopSignals stopSignals;
    platform::QtDialogs dialogs;
    platform::MessagePump pump;
    ui::ProgramWindows windows(progIni, dialogs, pump, programFolder);
    dialogs.setParentWindow(&windows.form1);
    QObject::connect(&stopSignals, &platform::StopSignals::stopRequested, &windows.form1, &ui::TForm1::endOnSignal);
    windows.form1.show();
    windows.form1.showTrayIcon();
    // "tornel FILE..." opens each file as its kind's open command would; Qt took its own options.
    QStringList files = QCoreApplication::arguments();
    files.removeFirst();
    windows.form1.openFiles(files);
    return application.exec();
}
