// The main window's texts and check boxes as typed, the names the window gives its fields in an
// error, and the drilling and path parameters made from them, each field a program writes checked
// before it makes anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/path_parameters.h"
#include "drill/excellon_drill.h"
#include "dxf/dxf_drawing_units.h"

namespace tornel::core {

// Every text and check box of the main window. A fresh one holds the window's design values: the
// ones the programs' parameters start from, each written once where the program that uses it
// keeps its parameters.
struct MainFormFields {
    std::string feed = PathParameters{}.feed;                 // edt_feed
    std::string safeZ = PathParameters{}.safeZ;               // edt_Zup
    std::string depth = PathParameters{}.depth;               // edt_Zdown
    std::string startZ = DrillParameters{}.startZ;            // edt_Zzero
    std::string toolChangeZ = DrillParameters{}.toolChangeZ;  // edt_ztc
    std::string spindleOnZ = DrillParameters{}.spindleOnZ;    // edt_dzup
    std::string spindleOffZ = DrillParameters{}.spindleOffZ;  // edt_m5zup
    bool boardContour = false;                                // chk_g42
    bool toolChangeMove = DrillParameters{}.toolChangeMove;   // chk_m
    bool spindlePerHole = DrillParameters{}.spindlePerHole;   // chk_spind
    // The drill file choices beside the drilling commands.
    DrillFormat drillFormat = DrillParameters{}.format;                     // cmb_drillFormat and its custom reading
    bool millSlots = DrillParameters{}.slotHandling == SlotHandling::Mill;  // chk_slots
    bool shortHoleOrder = DrillParameters{}.shortHoleOrder;                 // chk_holeOrder
    bool toolFiles = false;  // chk_toolFiles: Make G-code saves one whole program per tool
    // The unit of a DXF drawing whose header names none.
    DrawingUnitChoice drawingUnit = DrawingUnitChoice::Millimetres;  // cmb_dxfUnit
    // The controller every program is written for, chosen in the Setup window.
    MachineKind machine = PathParameters{}.machine;
    // Beside chk_g42. Blank: the controller offsets the board outline ("G42 D1"); a diameter in
    // millimetres: the program offsets it itself, for a controller without cutter radius
    // compensation.
    std::string toolDiameter;  // edt_toolDiameter
};

enum class MainFormField { Feed, SafeZ, Depth, StartZ, ToolChangeZ, SpindleOnZ, SpindleOffZ, ToolDiameter };

// The field's name in an error: "Safe Z", "Depth", "Feed", ... (English, in every language: the
// command line reports the same text).
std::string_view mainFormFieldName(MainFormField field);

// The drilling program's parameters from the fields, checked as checkedDrillFields checks them.
DrillParameters drillParameters(const MainFormFields& fields);

// The feed, safe height and depth of the plot and drawing programs, checked as checkedPathFields
// checks them.
PathParameters pathParameters(const MainFormFields& fields);

// The tool diameter of a board outline offset in the program: none where the text is blank.
// Throws CommandError "Tool diameter: ..." for a text that is no number or no size above zero.
std::optional<double> checkedToolDiameter(std::string_view text);

// The diameter the board outline is offset by in the program: checkedToolDiameter of the field
// where the board contour box is checked, none where it is not.
std::optional<double> outlineOffsetDiameter(const MainFormFields& fields);

// The router file program's only field, the safe height before its first move, checked.
std::string taberuSafeZ(const MainFormFields& fields);

// The parameters with every field the drilling program writes checked and as it writes them
// (checkedFieldText: a decimal comma becomes a point). The tool change height counts only with
// the tool change move, the spindle heights only with the spindle switched at every hole. Throws
// CommandError naming the first field that is no number, in the window's order.
DrillParameters checkedDrillFields(DrillParameters parameters);

// The same for the feed, safe height and depth of the plot and drawing programs.
PathParameters checkedPathFields(PathParameters parameters);

}  // namespace tornel::core
