// The main window's height, depth and feed fields by the names the window shows them, and the
// check a command makes of the fields it writes before it makes anything.
#pragma once

#include <string_view>

#include "base/path_parameters.h"
#include "drill/excellon_drill.h"

namespace tornel::core {

enum class MainFormField { Feed, SafeZ, Depth, StartZ, ToolChangeZ, SpindleOnZ, SpindleOffZ };

// The field's name in an error: "Safe Z", "Depth", "Feed", ... (English, in every language: the
// command line reports the same text).
std::string_view mainFormFieldName(MainFormField field);

// The parameters with every field the drilling program writes checked and as it writes them
// (checkedFieldText: a decimal comma becomes a point). The tool change height counts only with
// the tool change move, the spindle heights only with the spindle switched at every hole. Throws
// CommandError naming the first field that is no number, in the window's order.
DrillParameters checkedDrillFields(DrillParameters parameters);

// The same for the feed, safe height and depth of the plot and drawing programs.
PathParameters checkedPathFields(PathParameters parameters);

}  // namespace tornel::core
