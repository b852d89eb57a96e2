// The program's eight windows, created once in their fixed order and wired together: the
// bitmap window writes into the main window's program text (asking first when it holds unsaved
// edits), the viewer reads it, and all share the dialogs and the guard against a second command.
// Each window is given what it uses as it is made (prog.ini as one store, read once), and has no
// dialogs or pump of its own to fall back on. The desktop program and the window tests build the
// same.
#pragma once

#include <string>

#include "about_window.h"
#include "bmp_window.h"
#include "empty_window.h"
#include "main_window.h"
#include "milling_2d_window.h"
#include "picture_window.h"
#include "settings/settings_store.h"
#include "settings_window.h"
#include "view_window.h"

namespace tornel::ui {

class ProgramWindows {
public:
    // programFolder: where the language files stand (empty: beside the executable).
    ProgramWindows(const std::string& progIniPath, platform::Dialogs& dialogs, platform::MessagePump& pump,
                   const std::string& programFolder = {});
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // prog.ini, read once before any window is made; the windows read and write their settings
    // here, and it is written whole when the settings are saved.
    core::SettingsStore settings;
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    TForm4 form4;
    TForm5 form5;
    TForm6 form6;
    TForm7 form7;
    TForm8 form8;
};

}  // namespace tornel::ui
