#include "program_windows.h"

namespace tornel::ui {

// form3 is given form6 before form6 is made: it only keeps it for its commands.
ProgramWindows::ProgramWindows(const std::string& progIniPath, platform::Dialogs& dialogs, platform::MessagePump& pump,
                               const std::string& programFolder)
    : settings(progIniPath),
      form1(settings, dialogs, pump, programFolder),
      form3(settings, dialogs, pump, form6, form1),
      form5(settings, dialogs, form1),
      form6(settings),
      form8(settings, dialogs, form1.LangFileName, programFolder) {
    form1.setCompanionWindows({&form2, &form3, &form5, &form6, &form7, &form8});
    // A picture given to the main window opens in the bitmap window, as its open button does.
    form1.openPicture = [this](const QString& path) {
        form3.show();
        form3.openPictureFile(path);
    };
    // The machine chosen in Setup counts for every program from then on.
    form3.machine = form1.machine();
    form8.machineChosen = [this](core::MachineKind machine) {
        form1.setMachine(machine);
        form3.machine = machine;
    };
    // The other windows speak the main window's language.
    form2.setLanguage(form1.langTexts);
    form3.setLanguage(form1.langTexts);
    form5.setLanguage(form1.langTexts);
    form6.setLanguage(form1.langTexts);
}

}  // namespace tornel::ui
