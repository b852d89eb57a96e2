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
