// Reading and writing the sections and keys of prog.ini.
#include "settings/settings.h"

#include <unistd.h>
#include <filesystem>
#include <optional>
#include <system_error>

#include "machine/machine_dialect.h"

namespace tornel::core {
namespace {

constexpr std::string_view kMainForm = "MainForm";
constexpr std::string_view kLangFile = "LangFile";
constexpr std::string_view kLangKey = "Lang";
constexpr std::string_view kFileName = "prog.ini";
constexpr std::string_view kDrill = "Drill";
constexpr std::string_view kDrawing = "Drawing";
constexpr std::string_view kMachine = "Machine";
constexpr std::string_view kOutline = "Outline";

// Writes the same Top and Left keys that readWindowPlace reads back.
void writeWindowPlace(IniFile& ini, std::string_view section, WindowPlace place) {
    ini.writeInteger(section, "Top", place.top);
    ini.writeInteger(section, "Left", place.left);
}

// The folder with a "/" added when it does not end in one, then the file name.
std::string fileInFolder(const std::string& folder) {
    // An empty folder gives the bare "prog.ini", relative to the working folder. For example,
    // "/opt/t" gives "/opt/t/prog.ini", and so does "/opt/t/".
    if (folder.empty()) return std::string(kFileName);
    std::string path = folder;
    if (path.back() != '/') path += '/';
    return path.append(kFileName);
}

bool isWritableFolder(const std::string& folder) {
    std::error_code error;
    // The error_code form makes a missing folder give false instead of throwing. The folder must
    // both be a folder and allow writing.
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

// A stored word read back through wordToValue; a missing key or a word it does not know keeps
// current, so a file edited by hand or written by a later version never stops the start.
template <class Value, class WordToValue>
Value readWord(const IniFile& ini, std::string_view key, Value current, WordToValue wordToValue,
               std::string_view section = kDrill) {
    // Drill choices are read from the "Drill" section unless a section is passed, as the drawing
    // and machine readers do.
    const std::string word = ini.readString(section, key, "");
    const std::optional<Value> value = wordToValue(word);
    return value ? *value : current;
}

void readDrillChoices(const IniFile& ini, MainFormFields& fields) {
    DrillFormat& format = fields.drillFormat;
    format.mode = readWord(ini, "Format", format.mode, drillFormatModeOfWord);
    format.units = readWord(ini, "Units", format.units, drillUnitsOfWord);
    format.zeros = readWord(ini, "Zeros", format.zeros, omittedZerosOfWord);
    format.digits = readWord(ini, "Digits", format.digits, drillDigitsOfWord);
    // The bool is turned into a SlotHandling so that the same word table reads it, then compared
    // to turn it back into a bool.
    const SlotHandling stored = fields.millSlots ? SlotHandling::Mill : SlotHandling::Skip;
    fields.millSlots = readWord(ini, "Slots", stored, slotHandlingOfWord) == SlotHandling::Mill;
    fields.shortHoleOrder = readWord(ini, "HoleOrder", fields.shortHoleOrder, shortHoleOrderOfWord);
    // ToolFiles is stored as a bool, not as a word.
    fields.toolFiles = ini.readBool(kDrill, "ToolFiles", fields.toolFiles);
}

void writeDrillChoices(IniFile& ini, const MainFormFields& fields) {
    const DrillFormat& format = fields.drillFormat;
    // Each choice is written through its *Word function, which readDrillChoices reads back through
    // the matching *OfWord function.
    ini.writeString(kDrill, "Format", drillFormatModeWord(format.mode));
    ini.writeString(kDrill, "Units", drillUnitsWord(format.units));
    ini.writeString(kDrill, "Zeros", omittedZerosWord(format.zeros));
    ini.writeString(kDrill, "Digits", drillDigitsWord(format.digits));
    ini.writeString(kDrill, "Slots", slotHandlingWord(fields.millSlots ? SlotHandling::Mill : SlotHandling::Skip));
    ini.writeString(kDrill, "HoleOrder", holeOrderWord(fields.shortHoleOrder));
    ini.writeBool(kDrill, "ToolFiles", fields.toolFiles);
}

}  // namespace

void readMainFormParams(const IniFile& ini, MainFormParams& params, std::string& langFileName) {
    // Each read passes the current value as the default, so a missing key leaves the value the
    // caller already holds.
    params.place = readWindowPlace(ini, kMainForm, params.place);
    MainFormFields& fields = params.fields;
    fields.feed = ini.readString(kMainForm, "Feed", fields.feed);
    fields.safeZ = ini.readString(kMainForm, "Zup", fields.safeZ);
    fields.depth = ini.readString(kMainForm, "Zdown", fields.depth);
    fields.startZ = ini.readString(kMainForm, "Zzero", fields.startZ);
    fields.toolChangeZ = ini.readString(kMainForm, "ztc", fields.toolChangeZ);
    // Of MainForm only these six fields are read; the spindle heights and the other boxes keep
    // their design values.
    fields.toolChangeMove = ini.readBool(kMainForm, "chk", fields.toolChangeMove);
    readDrillChoices(ini, fields);
    fields.drawingUnit = readWord(ini, "UnitWhenUnnamed", fields.drawingUnit, drawingUnitOfWord, kDrawing);
    fields.machine = readMachineKind(ini, fields.machine);
    fields.toolDiameter = ini.readString(kOutline, "ToolDiameter", fields.toolDiameter);
    // langFileName is always replaced, by an empty string when the key is missing.
    langFileName = readLangFileName(ini);
}

WindowPlace readWindowPlace(const IniFile& ini, std::string_view section, WindowPlace current) {
    return {ini.readInteger(section, "Top", current.top), ini.readInteger(section, "Left", current.left)};
}

std::string readLangFileName(const IniFile& ini) { return ini.readString(kLangFile, kLangKey, ""); }

void writeMainParams(IniFile& ini, const MainFormParams& params, WindowPlace bmpForm, WindowPlace pictureForm,
                     WindowPlace visForm) {
    // The keys are written in the order the header lists, so a failure leaves the later keys
    // unwritten.
    writeWindowPlace(ini, kMainForm, params.place);
    const MainFormFields& fields = params.fields;
    ini.writeString(kMainForm, "Feed", fields.feed);
    ini.writeString(kMainForm, "Zup", fields.safeZ);
    ini.writeString(kMainForm, "Zdown", fields.depth);
    ini.writeString(kMainForm, "Zzero", fields.startZ);
    ini.writeString(kMainForm, "ztc", fields.toolChangeZ);
    ini.writeBool(kMainForm, "chk", fields.toolChangeMove);
    writeWindowPlace(ini, "BMPForm", bmpForm);
    writeWindowPlace(ini, "PictureForm", pictureForm);
    writeWindowPlace(ini, "VisForm", visForm);
    writeDrillChoices(ini, fields);
    ini.writeString(kDrawing, "UnitWhenUnnamed", drawingUnitWord(fields.drawingUnit));
    writeMachineKind(ini, fields.machine);
    ini.writeString(kOutline, "ToolDiameter", fields.toolDiameter);
}

MachineKind readMachineKind(const IniFile& ini, MachineKind current) {
    // machineNamed maps a stored word to a MachineKind; writeMachineKind stores machineName, which
    // is read back here.
    return readWord(ini, "Kind", current, machineNamed, kMachine);
}

void writeMachineKind(IniFile& ini, MachineKind machine) { ini.writeString(kMachine, "Kind", machineName(machine)); }

void writeLangFileName(IniFile& ini, std::string_view path) { ini.writeString(kLangFile, kLangKey, path); }

std::string progIniPath(const std::string& executableDir, const std::string& userConfigDir) {
    // The program always kept prog.ini beside itself; an installed copy whose folder is closed
    // to the user keeps it in the user's configuration folder instead.
    std::string besideExecutable = fileInFolder(executableDir);
    std::error_code error;
    // The error_code form makes an unreadable path count as no file instead of throwing, which
    // keeps the never-throws promise.
    bool exists = std::filesystem::is_regular_file(besideExecutable, error);
    // An existing prog.ini wins even in a folder closed to writing. An empty executableDir tests
    // the working folder, where fileInFolder places the bare file name.
    if (exists || isWritableFolder(executableDir.empty() ? "." : executableDir)) return besideExecutable;
    // Without a user folder, the path beside the executable is returned even if that folder cannot
    // be written.
    if (userConfigDir.empty()) return besideExecutable;
    // A failure to create the folder is not reported here; its path is returned anyway.
    std::filesystem::create_directories(userConfigDir, error);
    return fileInFolder(userConfigDir);
}

}  // namespace tornel::core
