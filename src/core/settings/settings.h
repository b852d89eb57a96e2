// The program's settings in prog.ini: window places, the main window's feed, heights and tool
// change box, and the language file path, with the values each window starts from when the file
// holds none.
#pragma once

#include <string>
#include <string_view>

#include "settings/ini_file.h"
#include "settings/main_form_fields.h"

namespace tornel::core {

struct WindowPlace {
    int top = 0;
    int left = 0;
};

// The main window's place and fields; the defaults are the window's design values. Of the fields
// prog.ini keeps the feed, safe height, depth, start height, tool change height and tool change
// box, and in sections of their own the drill file choices (format, slots, hole order), the unit of
// a drawing that names none and the machine the programs are written for; the
// others start from their design values at every start.
struct MainFormParams {
    WindowPlace place{256, 202};
    MainFormFields fields;
};

// Design places of the other windows.
inline constexpr WindowPlace kBmpFormPlace{131, 342}, kPictureFormPlace{217, 722}, kVisFormPlace{164, 268};

// ReadParam of the main window: each stored value read with the current one as default; also returns
// "Lang" of "LangFile" (default empty) into langFileName. A drill choice stored as a word the
// program does not know keeps the current value.
void readMainFormParams(const IniFile& ini, MainFormParams& params, std::string& langFileName);

// ReadParam of the bitmap, Picture and viewer windows: section "BMPForm", "PictureForm", "VisForm".
WindowPlace readWindowPlace(const IniFile& ini, std::string_view section, WindowPlace current);

// ReadParam of the settings window.
std::string readLangFileName(const IniFile& ini);

// WriteParams of the main window: "MainForm" keys in order, then BMPForm, PictureForm, VisForm,
// then "Drill": Format, Units, Zeros, Digits, Slots, HoleOrder, in the command line's words, and
// ToolFiles (one file per tool), then "Drawing" UnitWhenUnnamed and "Machine" Kind (mach3, grbl
// or linuxcnc, as --machine takes them).
// Stops at the first key that cannot be written, with CommandError "Unable to write to <path>".
void writeMainParams(IniFile& ini, const MainFormParams& params, WindowPlace bmpForm, WindowPlace pictureForm,
                     WindowPlace visForm);

// The machine the programs are written for, as the settings window chooses it: "Machine" Kind;
// a missing key or a word the program does not know keeps current.
MachineKind readMachineKind(const IniFile& ini, MachineKind current);
void writeMachineKind(IniFile& ini, MachineKind machine);

// WriteParams of the settings window.
void writeLangFileName(IniFile& ini, std::string_view path);

// Where prog.ini lives: beside the executable when it exists there or that folder is writable,
// otherwise in userConfigDir (created when missing). Never throws.
std::string progIniPath(const std::string& executableDir, const std::string& userConfigDir);

}  // namespace tornel::core
