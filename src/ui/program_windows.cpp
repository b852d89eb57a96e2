#include "program_windows.h"

#include "program_editor.h"

namespace tornel::ui {

ProgramWindows::ProgramWindows(const std::string& progIniPath, platform::Dialogs& dialogs, platform::MessagePump& pump,
                               const std::string& programFolder)
    : form1(progIniPath, dialogs, pump, programFolder),
      form3(progIniPath),
      form5(progIniPath),
      form6(progIniPath),
      form8(progIniPath, dialogs, form1.LangFileName, programFolder) {
    form5.setProgramSource([this] { return form1.mmo_gcode->program(); });
    form5.setDialogs(&dialogs);
    form3.setPictureWindow(&form6);
    form3.setProgramTarget([this](std::string_view text) { form1.replaceProgram(text); });
    form3.setProgramReplaceCheck([this] { return form1.mayReplaceProgram(); });
    form3.setDialogs(&dialogs);
    form3.setMessagePump(&pump);
    form1.setCompanionWindows({&form2, &form3, &form5, &form6, &form7, &form8});
}

}  // namespace tornel::ui
