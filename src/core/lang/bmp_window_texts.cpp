// The bitmap window's texts. The size labels, the depth caption and the success box have been
// Russian since the window's first version: their defaults stay so.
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
    Row{"Bmp_Engraving_Depth", "Глубина гравировки:", {}},
    Row{"Bmp_Relief_Depth", "Максимальная глубина:", {}},
    // The picture's size in millimetres (%1): as loaded ("Travel size in X:"), and after a step
    // is typed ("Engraving size in X:").
    Row{"Bmp_Travel_Size_X",
        "Размер перемещения по X:%1мм",
        {}},
    Row{"Bmp_Travel_Size_Y",
        "Размер перемещения по Y:%1мм",
        {}},
    Row{"Bmp_Engraving_Size_X",
        "Размер гравировки по X:%1мм",
        {}},
    Row{"Bmp_Engraving_Size_Y",
        "Размер гравировки по Y:%1мм",
        {}},
    // "The control program / was made successfully!": a language file holds no line break, so
    // the box's two lines are two texts.
    Row{"Bmp_Program_Made", "Управляющая программа", {}},
    Row{"Bmp_Program_Made_Second_Line",
        "успешно сгенерирована!",
        {}},
    // An output saved straight to a file: the question before a file is replaced, and what the
    // program text shows instead of the output (%1 the count, %2 the size, %3 the file's name).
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
