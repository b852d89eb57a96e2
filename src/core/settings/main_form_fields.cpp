/*
 * Turns the main window's typed texts and check boxes into the drilling and path parameters, and
 * checks the text of each field that a program will write. drillParameters and pathParameters only
 * copy fields into a parameter struct. They then pass it to checkedDrillFields or
 * checkedPathFields, which run each field through checkedFieldText under the name the table gives
 * it. The tool diameter has its own check: it may be blank, but otherwise it must be a number
 * above zero.
 */
#include "settings/main_form_fields.h"

#include <array>
#include <string>
#include <utility>

#include "base/command_error.h"
#include "base/field_text.h"
#include "base/numbers.h"

namespace tornel::core {
namespace {

// In the order the window shows the fields, top to bottom.
constexpr std::array<std::pair<MainFormField, std::string_view>, 8> kFieldNames{{
    {MainFormField::Feed, "Feed"},
    {MainFormField::SafeZ, "Safe Z"},
    {MainFormField::Depth, "Depth"},
    {MainFormField::StartZ, "Start drill height"},
    {MainFormField::ToolChangeZ, "Tool change height"},
    {MainFormField::SpindleOnZ, "M3 Z"},
    {MainFormField::SpindleOffZ, "M5 Z"},
    {MainFormField::ToolDiameter, "Tool diameter"},
}};

// The checked text replaces the field's text, so the parameters carry the form checkedFieldText
// returns. An error names the field by its name in kFieldNames.
void check(std::string& text, MainFormField field) { text = checkedFieldText(mainFormFieldName(field), text); }

}  // namespace

std::string_view mainFormFieldName(MainFormField field) {
    for (const auto& [each, name] : kFieldNames)
        if (each == field) return name;
    // The table holds all eight MainFormField values, so this empty name is not reached for any of
    // them.
    return {};
}

DrillParameters drillParameters(const MainFormFields& fields) {
    DrillParameters parameters;
    parameters.safeZ = fields.safeZ;
    parameters.drillDepth = fields.depth;
    parameters.startZ = fields.startZ;
    parameters.toolChangeZ = fields.toolChangeZ;
    parameters.spindleOnZ = fields.spindleOnZ;
    parameters.spindleOffZ = fields.spindleOffZ;
    parameters.toolChangeMove = fields.toolChangeMove;
    parameters.spindlePerHole = fields.spindlePerHole;
    parameters.format = fields.drillFormat;
    // The one check box picks between the two slot choices: checked mills slots, unchecked skips
    // them.
    parameters.slotHandling = fields.millSlots ? SlotHandling::Mill : SlotHandling::Skip;
    parameters.shortHoleOrder = fields.shortHoleOrder;
    parameters.machine = fields.machine;
    // Checking here makes a bad field stop the command before any drilling program is made.
    return checkedDrillFields(std::move(parameters));
}

PathParameters pathParameters(const MainFormFields& fields) {
    return checkedPathFields(PathParameters{fields.feed, fields.safeZ, fields.depth, fields.machine});
}

std::optional<double> checkedToolDiameter(std::string_view text) {
    // A text of spaces only, such as "   ", means no diameter, so the controller offsets the
    // outline. Only spaces count as blank here.
    if (text.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    const std::string_view name = mainFormFieldName(MainFormField::ToolDiameter);
    const double diameter = static_cast<double>(textToNumber(checkedFieldText(name, text)));
    // Written as !(diameter > 0) so that a NaN is refused as well. For example, "0" or "-1.5"
    // throws "Tool diameter: '-1.5' must be greater than 0", quoting the text as typed.
    if (!(diameter > 0)) throw CommandError(std::string(name) + ": '" + std::string(text) + "' must be greater than 0");
    return diameter;
}

std::optional<double> outlineOffsetDiameter(const MainFormFields& fields) {
    // With the box unchecked there is no offset, and a typed diameter is not checked at all.
    if (!fields.boardContour) return std::nullopt;
    return checkedToolDiameter(fields.toolDiameter);
}

std::string taberuSafeZ(const MainFormFields& fields) {
    // Returns the checked text, not the raw field, so the router program writes the same form as
    // the others.
    return checkedFieldText(mainFormFieldName(MainFormField::SafeZ), fields.safeZ);
}

DrillParameters checkedDrillFields(DrillParameters parameters) {
    check(parameters.safeZ, MainFormField::SafeZ);
    check(parameters.drillDepth, MainFormField::Depth);
    check(parameters.startZ, MainFormField::StartZ);
    // An unused height is not checked, so a bad text in a field the program will not write cannot
    // stop it.
    if (parameters.toolChangeMove) check(parameters.toolChangeZ, MainFormField::ToolChangeZ);
    if (parameters.spindlePerHole) {
        check(parameters.spindleOnZ, MainFormField::SpindleOnZ);
        check(parameters.spindleOffZ, MainFormField::SpindleOffZ);
    }
    return parameters;
}

PathParameters checkedPathFields(PathParameters parameters) {
    // Checked in the window's order, feed, safe Z, then depth, so the error names the first bad
    // field from the top.
    check(parameters.feed, MainFormField::Feed);
    check(parameters.safeZ, MainFormField::SafeZ);
    check(parameters.depth, MainFormField::Depth);
    return parameters;
}

}  // namespace tornel::core
