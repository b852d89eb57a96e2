/*
 * Holds the default texts of the main and settings windows as constant tables of rows. Each row
 * pairs a language-file key with its default and the control or tool tip that shows it.
 * languageTables lists every window's table in one fixed order, and languageFileKeys walks that
 * list to collect each key once, in the order it is first used. The remaining functions build
 * paths: where the default language file lies, which folder holds the shipped Lang folder, and
 * where to look for the user guide a language file names.
 */
#include "lang/language_table.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace tornel::core {
namespace {

using Row = LanguageTableRow;

// Defined once because the label and the edit box both show it as their tool tip.
constexpr std::string_view kToolDiameterHint =
    "Blank: the controller offsets the tool (\"G42 D1\"). A diameter in mm: the program offsets the board outline "
    "by half of it itself, for a controller without cutter radius compensation";

// The suffixes after "Open" are format names and stay English in every language.
constexpr std::array kMainWindow{
    Row{"Lang", "No file loaded !", "Form1"},
    Row{"File", "File", "N1"},
    Row{"Open", "Open", "Excellondrl1", " SprintLayout Excellon (.drl)"},
    Row{"Open", "Open", "HPGL1", " SprintLayout HPGL (.plt)"},
    Row{"Open", "Open", "Openpltconverttodxf1", " SprintLayout HPGL (.plt) -> convert to .dxf"},
    Row{"Open", "Open", "OpenHPGLOpendrlconverttodxf1",
        " SprintLayout HPGL (.plt) + Excellon (.drl) -> convert to .dxf"},
    Row{"Open", "Open", "CorelDrawHPGLplt1", " CorelDraw HPGL(.plt)"},
    Row{"Open", "Open", "CorelDxf", " CorelDraw HPGL(.plt) -> convert to AutoCad 2000 (.dxf)"},
    // Plots of any other program: one text of its own, since the word order around "HPGL plot"
    // differs between languages.
    Row{"Open_HPGL_plot", "Open HPGL plot (.plt, .hpgl, .hp)", "HpglPlot1"},
    Row{"Open_HPGL_plot", "Open HPGL plot (.plt, .hpgl, .hp)", "HpglPlotDxf1", " -> convert to .dxf"},
    Row{"Make_Gcode_from_Autocad2000_dxf", "Make Gcode from AutoCad2000(.dxf)", "AutoCad20001"},
    Row{"Make_Gcode_from_bmp", "Make Gcode from Picture(.bmp) file", "BMP1"},
    Row{"Save_Gcode", "Save G-code", "GCode1"},
    Row{"Exit", "Exit", "N2"},
    Row{"Action", "Action", "N3"},
    Row{"Make_Gcode", "Make G-code", "N4"},
    Row{"Save_Gcode", "Save G-code", "Gcode2"},
    Row{"Draw_Gcode", "Draw G-code", "N8"},
    Row{"Setup", "Setup", "N9"},
    Row{"CLang", "Language", "Language1"},
    Row{"Help", "Help", "N5"},
    Row{"Show_help", "Show help", "N6"},
    Row{"About", "About", "N7"},
    Row{"Make_Gcode", "Make G-code", "btn_convert"},
    Row{"Save_Gcode", "Save G-code", "btn_save"},
    Row{"G01_Drill_feed", "G01 Drilling Feed", "lbl1"},
    Row{"G01_graver_feed", "G01 Graver Feed"},
    Row{"SafeZ", "Safe Z(mm):", "lbl2"},
    Row{"Drill_depth", "Drilling depth Z(mm):", "lbl3"},
    Row{"Graver_depth", "Graver depth Z(mm):"},
    Row{"Zup_manual_tool_change", "Z height for manual tool change:", "lbl4"},
    Row{"ON_OFF_Spindel_M3_M5", "Height for ON\\OFF Spindel", "chk_spind"},
    Row{"Start_Drill_Height", "Start drill height", "lbl6"},
    Row{"File", "File"},
    Row{"Exit_Confirm", "You really want to quit?"},
    Row{"BorderPCBmill", "Border PCB milling (G42)", "chk_g42"},
    // The user guide that Help -> Show help opens, so each language brings its own.
    Row{"Help_file", "help/English.html"},
    // The questions that keep the user's work: before a command replaces edits that are not
    // saved, before a save replaces a file, and after the warnings a command gives before its
    // prompts.
    Row{"Unsaved_Changes", "The program text has changes that are not saved."},
    Row{"Replace_Program_Confirm", "Replace the program text?"},
    Row{"Open_Anyway_Confirm", "Open another file anyway?"},
    Row{"File_Exists_Confirm", "This file already exists. Replace it?"},
    Row{"Warnings_Confirm", "Go on and make the program?"},
    Row{"One_File_Per_Tool", "One file per tool", "chk_toolFiles"},
    Row{"Tool_Diameter", "Tool diameter:", "lbl_toolDiameter"},
    // The doors for a file of any kind: its kind is told by its name or its content.
    Row{"Open_File", "Open...", "OpenFile1"},
    Row{"Open_Recent", "Open recent", "RecentFiles1"},
    Row{"Open_Gcode_program", "Open G-code program (.tap, .nc, .ngc, .gcode)", "OpenGcode1"},
    // The heights of the spindle's start and stop, the donation item, and the choices below the
    // buttons: how a drill file is read, slots, hole order, the drawing's unit and layers, with
    // their tool tips. Units and zeros are items of their boxes, set by the window.
    Row{"M3_Height", "M3 Z(mm)", "lbl7"},
    Row{"M5_Height", "M5 Z(mm)", "lbl8"},
    Row{"Donate", "Donate", "Donate1"},
    Row{"Tool_Diameter_Hint", kToolDiameterHint, "lbl_toolDiameter", {}, true},
    Row{"Tool_Diameter_Hint", kToolDiameterHint, "edt_toolDiameter", {}, true},
    Row{"Drill_File_Reading", "Drill file:", "lbl_drillFormat"},
    Row{"Drill_Reading_Hint",
        "How the drill file's coordinates are read: in thousandths of a millimetre as the board program writes "
        "them, as the file declares them, or with the units, zeros and digits set here",
        "cmb_drillFormat",
        {},
        true},
    Row{"Drill_Reading_Board", "board program"},
    Row{"Drill_Reading_File", "from the file"},
    Row{"Drill_Reading_Custom", "custom"},
    Row{"Drill_Units_Hint", "Units", "cmb_drillUnits", {}, true},
    Row{"Unit_mm", "mm"},
    Row{"Unit_inch", "inch"},
    Row{"Unit_cm", "cm"},
    Row{"Drill_Zeros_Hint", "The zeros a coordinate leaves out", "cmb_drillZeros", {}, true},
    Row{"Zeros_Leading", "leading"},
    Row{"Zeros_Trailing", "trailing"},
    Row{"Zeros_None", "none"},
    Row{"Drill_Digits_Hint", "Digits before and after the decimal point, such as 2:4", "edt_drillDigits", {}, true},
    Row{"Mill_Slots", "Mill slots", "chk_slots"},
    Row{"Mill_Slots_Hint",
        "Mill slots (G85, rout paths) with the drill bit instead of leaving them out",
        "chk_slots",
        {},
        true},
    Row{"Short_Order", "Short order", "chk_holeOrder"},
    Row{"Short_Order_Hint",
        "Drill each tool's holes in the order of the least rapid travel instead of the file's",
        "chk_holeOrder",
        {},
        true},
    Row{"One_File_Per_Tool_Hint",
        "Make G-code saves a whole program for each tool, named after the file chosen once with _T and the tool "
        "before its extension, for a machine whose bits are changed between programs",
        "chk_toolFiles",
        {},
        true},
    Row{"Drawing_Unit", "Drawing unit:", "lbl_dxfUnit"},
    Row{"Drawing_Unit_Hint",
        "The unit of a DXF drawing whose header names none; a drawing that names its unit is read in it",
        "cmb_dxfUnit",
        {},
        true},
    Row{"Drawing_Layers_Hint",
        "The layers of the DXF drawing: only the checked ones are milled",
        "lst_dxfLayers",
        {},
        true},
    Row{
        "Unknown_File_Kind",
        "is none of the files Tornel opens: a drill file, a plot, a drawing, a picture or a G-code program. "
        "Open it with the File menu's item for its kind.",
    },
};

// The settings window reuses keys of the main window, such as Open and Setup, for other controls;
// the key list still holds each of them once.
constexpr std::array kSettingsWindow{
    Row{"Open", "Open", "btn2"},           Row{"Setup", "Setup", "Form8"}, Row{"Machine", "Machine:", "lbl2"},
    Row{"Language_File", "Lang:", "lbl1"}, Row{"OK", "OK", "btn1"},
};

// The folder with a "/" added when it does not end in one.
std::string folderPrefix(const std::string& folder) {
    // An empty folder stays empty, so paths built on it become relative, such as
    // "Lang/English.lng"; "/opt/t" becomes "/opt/t/".
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + '/';
}

}  // namespace

// The tables are namespace-scope constexpr arrays, so the spans stay valid for the whole run.
std::span<const LanguageTableRow> mainWindowLanguageTable() { return kMainWindow; }

std::span<const LanguageTableRow> settingsWindowLanguageTable() { return kSettingsWindow; }

std::vector<std::span<const LanguageTableRow>> languageTables() {
    // This order is the order of the keys in languageFileKeys.
    return {mainWindowLanguageTable(),  settingsWindowLanguageTable(), messageLanguageTable(),
            aboutWindowLanguageTable(), bmpWindowLanguageTable(),      pictureWindowLanguageTable(),
            viewWindowLanguageTable()};
}

// The keys are views of the tables' string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> languageFileKeys() {
    std::vector<std::string_view> keys;
    for (auto table : languageTables())
        for (const LanguageTableRow& row : table)
            if (std::find(keys.begin(), keys.end(), row.key) == keys.end()) keys.push_back(row.key);
    return keys;
}

std::string defaultLangFileName(const std::string& executableDir) {
    // No check is made that the file exists.
    return folderPrefix(executableDir) + "Lang/English.lng";
}

std::string shippedFilesFolder(const std::string& executableDir, const std::string& installedDataDir) {
    // is_directory with an error code answers false on any error, such as a missing or unreadable
    // folder, rather than throwing.
    auto holdsLang = [](const std::string& folder) {
        std::error_code error;
        return std::filesystem::is_directory(folderPrefix(folder) + "Lang", error);
    };
    // The executable's folder wins whenever it holds Lang, and it is also the result when neither
    // folder does. With /app holding no Lang and /usr/share/tornel holding one, the answer is
    // /usr/share/tornel.
    if (holdsLang(executableDir) || installedDataDir.empty() || !holdsLang(installedDataDir)) return executableDir;
    return installedDataDir;
}

std::vector<std::string> helpGuidePaths(const std::string& helpFile, const std::string& langFileName,
                                        const std::string& executableDir) {
    // An empty name gives no path at all.
    if (helpFile.empty()) return {};
    // Only a leading '/' counts as absolute here, and then that path is the only candidate.
    if (helpFile.front() == '/') return {helpFile};
    std::vector<std::string> paths;
    const std::size_t slash = langFileName.rfind('/');
    // A language file name without a '/' adds no path beside it, leaving only the shipped one.
    if (slash != std::string::npos) paths.push_back(langFileName.substr(0, slash + 1) + helpFile);
    // The shipped path always uses the Lang folder beside executableDir, wherever the language
    // file is.
    std::string shipped = folderPrefix(executableDir) + "Lang/" + helpFile;
    // Take helpFile help/English.html, language file /opt/t/Lang/English.lng and executable folder
    // /opt/t: both candidates are /opt/t/Lang/help/English.html, so it appears once. A language
    // file /data/my.lng gives /data/help/English.html first, then the shipped path.
    if (paths.empty() || paths.front() != shipped) paths.push_back(std::move(shipped));
    return paths;
}

}  // namespace tornel::core
