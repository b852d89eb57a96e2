// What the main window's commands show besides its controls: prompts, message boxes, the status
// bar's reports, the dialogs' buttons; and the texts of the About window.
#include <array>

#include "lang/language_table.h"

namespace tornel::core {
namespace {

using Row = LanguageTableRow;

constexpr std::array kMessages{
    Row{"Yes", "&Yes"},
    Row{"No", "&No"},
    Row{"OK", "OK"},
    Row{"Cancel", "Cancel"},
    Row{"Confirm_Title", "Confirm"},
    // The prompts of a drilling program: the first spindle speed, then a feed and a speed at each
    // tool, the tool's number and diameter following their texts. A speed prompt's second line is
    // the cancel line (a language file's text holds no line break).
    Row{"Speed_Caption", "Скорость вращения шпинделя об\\мин"},
    Row{"Opening_Speed_Prompt", "Введите значение скорости вращения шпинделя !"},
    Row{"Tool_Speed_Prompt", "Введите значение скорости вращения шпинделя для фрезы T"},
    Row{"Speed_Cancel_Line", "Отмена -> 30000об\\мин"},
    Row{"Feed_Caption", "Ввод значения подачи мм\\мин"},
    Row{"Feed_Prompt", "Введите значение скорости подачи для инструмента T"},
    Row{"Millimetres", "мм."},
    // The file types of the open dialogs for a file of any kind and for a G-code program.
    Row{"Any_Kind_Files", "Drill files, plots, drawings, pictures, programs"},
    Row{"Gcode_Program_Files", "G-code program (.tap, .nc, .ngc, .gcode)"},
    // Reports and refusals of the window's own.
    Row{"Saved_Files", "Saved: %1"},
    Row{"No_Layer_Checked", "Layers: no layer is checked; check the layers to mill"},
    Row{"Drill_Digits_Wrong", "Drill digits: '%1' is not two digit counts such as 2:4"},
    Row{"Help_Not_Opened", "No program on this desktop opens the user guide %1."},
    Row{"Help_Not_Found", "The user guide %1 was not found. It is shipped in the Lang/help folder beside the program."},
    Row{"No_Guide_Named", "(none named)"},
    Row{"Donate_Thanks", "Thank you for using Tornel!"},
    // Qt's own translation for the standard dialogs and menus ("ru" loads qtbase_ru); empty: none.
    Row{"Qt_Translation", ""},
};

constexpr std::array kAboutWindow{
    Row{"About", "About", "Form2"},
    Row{"About_Program", "Tornel 1.79: G-code for hobby CNC machines", "lbl1"},
    Row{"About_Built_With", "Built with Qt %1", "lbl2"},
    Row{"OK", "OK", "btn_close"},
};

}  // namespace

std::span<const LanguageTableRow> messageLanguageTable() { return kMessages; }
std::span<const LanguageTableRow> aboutWindowLanguageTable() { return kAboutWindow; }

}  // namespace tornel::core
