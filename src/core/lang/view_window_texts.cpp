// The viewer's texts: its controls, the captions of the numbers it shows under the picture, and
// the box it shows where the display has no OpenGL.
#include <array>

#include "lang/language_table.h"

namespace tornel::core {
namespace {

using Row = LanguageTableRow;

constexpr std::array kRows{
    Row{"Viewer_Caption", "G-code View", "Form5"},
    Row{"Viewer_Hint", "Click to draw the program", "img1"},
    Row{"Viewer_Draw", "Draw", "btn1"},
    Row{"Viewer_Rapid", "Rapid:", "lblRapid"},
    Row{"Viewer_Fit", "Fit", "btnFit"},
    // The rapid rate's unit, after its number.
    Row{"Viewer_Rapid_Unit", "mm/min", {}},
    // Each caption is followed by its number: "Min X:0", "Lines:6".
    Row{"Viewer_Min_X", "Min X:", {}},
    Row{"Viewer_Min_Y", "Min Y:", {}},
    Row{"Viewer_Max_X", "Max X:", {}},
    Row{"Viewer_Max_Y", "Max Y:", {}},
    Row{"Viewer_Lines", "Lines:", {}},
    // The Draw view's lengths cut (%1) and travelled (%2) and the run time (%3, h:mm:ss).
    Row{"Viewer_Run_Summary", "Cut %1 mm   Travel %2 mm   Time %3", {}},
    Row{"Viewer_No_OpenGL",
        "OpenGL is not available on this display, so Draw cannot show the path. Click the picture to see it drawn "
        "there.",
        {}},
};

}  // namespace

std::span<const LanguageTableRow> viewWindowLanguageTable() { return kRows; }

}  // namespace tornel::core
