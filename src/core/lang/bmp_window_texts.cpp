// The bitmap window's texts. The size labels, the depth caption and the success box have been
// Russian since the window's first version: their defaults stay so, as Windows-1251 bytes.
#include <array>

#include "lang/language_table.h"

namespace tornel::core {
namespace {

using Row = LanguageTableRow;

constexpr std::array kRows{
    Row{"Bmp_Caption", "Make g-code from bmp picture", "Form3"},
    Row{"Bmp_Size_File", "Size file bmp:", "lbl13"},
    Row{"Bmp_Height_Picture", "Height picture:", "lbl1"},
    Row{"Bmp_Pixels", "px", "lbl_heightUnit"},
    Row{"Bmp_Width_Picture", "Width picture:", "lbl2"},
    Row{"Bmp_Pixels", "px", "lbl_widthUnit"},
    Row{"Bmp_Step_X", "Step on X Axis:", "lbl4"},
    Row{"Bmp_Millimetres", "mm", "lbl_stepXUnit"},
    Row{"Bmp_Step_Y", "Step on Y Axis:", "lbl5"},
    Row{"Bmp_Millimetres", "mm", "lbl_stepYUnit"},
    Row{"Bmp_Millimetres", "mm", "lbl_depthUnit"},
    Row{"Bmp_Safe_Z", "Safe Z:", "lbl16"},
    Row{"Bmp_Feedrate", "G1 Feedrate:", "lbl14"},
    Row{"Bmp_Spindle_Speed", "Spindle speed :", "lbl15"},
    // The size labels before a picture is loaded.
    Row{"Bmp_Size_X", "Size on X:", "lbl3"},
    Row{"Bmp_Size_Y", "Size on Y:", "lbl17"},
    Row{"Bmp_Mode", "Mode:", "lbl7"},
    Row{"Bmp_Engraving", "Engraving", "rb1"},
    Row{"Bmp_3D", "3D", "rb2"},
    Row{"Bmp_3D_Strategy", "3D strategy", "grp1"},
    Row{"Bmp_Lines", "Lines", "rb_post"},
    Row{"Bmp_Spiral", "Spiral", "rb_spiral"},
    Row{"Bmp_Zero_Point", "Zero point", "grp2"},
    Row{"Bmp_Compression", "Compression  g-code", "chk1"},
    Row{"Bmp_Threshold", "Threshold:", "lbl_threshold"},
    Row{"Bmp_Threshold_Hint",
        "Engraving: pixels darker than this become black, the others white. Empty: as the picture is.",
        "edt_threshold",
        {},
        true},
    Row{"Bmp_Closed_Solid", "Closed solid", "chk_solid"},
    Row{"Bmp_Base", "Base:", "lbl_base"},
    Row{"Bmp_Millimetres", "mm", "lbl_baseUnit"},
    Row{"Bmp_Base_Hint",
        "How far the bottom of the solid lies below the relief's deepest point.",
        "edt_base",
        {},
        true},
    Row{"Bmp_Load", "Load .bmp", "btn1"},
    Row{"Make_Gcode", "Make G-code", "btn2"},
    Row{"Bmp_Make_Stl", "Make .stl (ascii)", "btn3"},
    Row{"Bmp_Points", "3dpoint", "btn_3dpoint"},
    Row{"Cancel", "Cancel", "btn_cancel"},
    // The depth caption of each mode: "Engraving depth:", "Maximum depth:".
    Row{"Bmp_Engraving_Depth", "\xC3\xEB\xF3\xE1\xE8\xED\xE0 \xE3\xF0\xE0\xE2\xE8\xF0\xEE\xE2\xEA\xE8:", {}},
    Row{"Bmp_Relief_Depth", "\xCC\xE0\xEA\xF1\xE8\xEC\xE0\xEB\xFC\xED\xE0\xFF \xE3\xEB\xF3\xE1\xE8\xED\xE0:", {}},
    // The picture's size in millimetres (%1): as loaded ("Travel size in X:"), and after a step
    // is typed ("Engraving size in X:").
    Row{"Bmp_Travel_Size_X",
        "\xD0\xE0\xE7\xEC\xE5\xF0 \xEF\xE5\xF0\xE5\xEC\xE5\xF9\xE5\xED\xE8\xFF \xEF\xEE X:%1\xEC\xEC",
        {}},
    Row{"Bmp_Travel_Size_Y",
        "\xD0\xE0\xE7\xEC\xE5\xF0 \xEF\xE5\xF0\xE5\xEC\xE5\xF9\xE5\xED\xE8\xFF \xEF\xEE Y:%1\xEC\xEC",
        {}},
    Row{"Bmp_Engraving_Size_X",
        "\xD0\xE0\xE7\xEC\xE5\xF0 \xE3\xF0\xE0\xE2\xE8\xF0\xEE\xE2\xEA\xE8 \xEF\xEE X:%1\xEC\xEC",
        {}},
    Row{"Bmp_Engraving_Size_Y",
        "\xD0\xE0\xE7\xEC\xE5\xF0 \xE3\xF0\xE0\xE2\xE8\xF0\xEE\xE2\xEA\xE8 \xEF\xEE Y:%1\xEC\xEC",
        {}},
    // "The control program / was made successfully!": a language file holds no line break, so
    // the box's two lines are two texts.
    Row{"Bmp_Program_Made", "\xD3\xEF\xF0\xE0\xE2\xEB\xFF\xFE\xF9\xE0\xFF \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0", {}},
    Row{"Bmp_Program_Made_Second_Line",
        "\xF3\xF1\xEF\xE5\xF8\xED\xEE \xF1\xE3\xE5\xED\xE5\xF0\xE8\xF0\xEE\xE2\xE0\xED\xE0!",
        {}},
    // An output saved straight to a file: the question before a file is replaced, and what the
    // program text shows instead of the output (%1 the count, %2 the size, %3 the file's name).
    Row{"Bmp_Confirm", "Confirm", {}},
    Row{"File_Exists_Confirm", "This file already exists. Replace it?", {}},
    Row{"Bmp_Saved_Program", "Program of %1 lines, %2, saved as %3", {}},
    Row{"Bmp_Saved_Stl", "STL of %1 facets, %2, saved as %3", {}},
    Row{"Bmp_Saved_Points", "Point list of %1 lines, %2, saved as %3", {}},
    Row{"Bmp_Kilobytes", "%1 KB", {}},
    Row{"Bmp_Megabytes", "%1 MB", {}},
};

}  // namespace

std::span<const LanguageTableRow> bmpWindowLanguageTable() { return kRows; }

}  // namespace tornel::core
