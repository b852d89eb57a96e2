// The desktop program: creates the eight windows in their fixed order, shows the main window
// and its tray icon, and runs the window message loop until the main window closes.
#include <QApplication>
#include <QIcon>
#include <QStandardPaths>

#include "about_window.h"
#include "bmp_window.h"
#include "empty_window.h"
#include "main_window.h"
#include "milling_2d_window.h"
#include "picture_window.h"
#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "settings/settings.h"
#include "settings_window.h"
#include "view_window.h"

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

    ui::TForm1 form1(progIni, dialogs, pump);
    ui::TForm2 form2;
    ui::TForm3 form3(progIni);
    ui::TForm4 form4;
    ui::TForm5 form5(progIni);
    ui::TForm6 form6(progIni);
    ui::TForm7 form7;
    ui::TForm8 form8(progIni, dialogs, form1.LangFileName);

    dialogs.setParentWindow(&form1);
    form5.setProgramSource([&form1] { return form1.mmo_gcode->program(); });
    form5.setDialogs(&dialogs);
    form3.setPictureWindow(&form6);
    form3.setProgramTarget([&form1](std::string_view text) { form1.mmo_gcode->setProgram(text); });
    form3.setDialogs(&dialogs);
    form3.setMessagePump(&pump);
    form1.setCompanionWindows({&form2, &form3, &form5, &form6, &form7, &form8});
    form1.show();
    form1.showTrayIcon();
    return application.exec();
}
