/*
 * Registers --format and the three custom-reading options on a drill command. Each option is
 * parsed by a callback that writes straight into the caller's DrillFormat. --format maps its word
 * to a mode. --units, --zeros and --digits each first set the mode to Custom through
 * requireCustom, which refuses them when --format was given with another mode. A word the core's
 * lookups do not know becomes a CLI11 validation error through wordOrThrow. The callbacks hold
 * format by reference, so it must stay alive until parsing ends.
 */
#include "cli/drill_format_options.h"

#include <string>

namespace tornel::cli {
namespace {

// The custom reading's options come after --format, so CLI11 has read --format by the time it
// calls their checks.
void requireCustom(const CLI::Option* formatOption, core::DrillFormat& format, const std::string& name) {
    // count() tells whether --format appeared at all. If it did and chose board or file, a custom
    // option is a usage error. If it did not appear, the mode becomes Custom whatever it was
    // before, so --units alone means --format custom.
    if (formatOption->count() > 0 && format.mode != core::DrillFormatMode::Custom)
        throw CLI::ValidationError(name, "only with --format custom");
    format.mode = core::DrillFormatMode::Custom;
}

// Turns a lookup's empty optional into a validation error that names the option and quotes the
// word; a found value is returned unchanged.
template <typename Value>
Value wordOrThrow(std::optional<Value> value, const std::string& name, const std::string& word) {
    if (!value) throw CLI::ValidationError(name, "'" + word + "' is not one of the choices");
    return *value;
}

}  // namespace

void addDrillFormatOptions(CLI::App& command, core::DrillFormat& format) {
    CLI::Option* formatOption =
        command
            .add_option_function<std::string>(
                "--format",
                [&format](const std::string& word) {
                    // An unknown word, such as --format metric, throws before mode is assigned, so
                    // a refused value leaves the format as it was.
                    format.mode = wordOrThrow(core::drillFormatModeOfWord(word), "--format", word);
                },
                "How the drill file's coordinates are read: board (thousandths of a millimetre, the default), "
                "file (as the file declares them, checked), custom (--units, --zeros, --digits)")
            ->type_name("board|file|custom");
    command
        .add_option_function<std::string>(
            "--units",
            [&format, formatOption](const std::string& word) {
                // Runs before the units are stored, so a refused --units changes neither the mode
                // nor the units.
                requireCustom(formatOption, format, "--units");
                format.units = wordOrThrow(core::drillUnitsOfWord(word), "--units", word);
            },
            "Units of a custom reading (default mm)")
        ->type_name("mm|inch");
    command
        .add_option_function<std::string>(
            "--zeros",
            [&format, formatOption](const std::string& word) {
                requireCustom(formatOption, format, "--zeros");
                format.zeros = wordOrThrow(core::omittedZerosOfWord(word), "--zeros", word);
            },
            "Zeros a coordinate of a custom reading leaves out (default leading)")
        ->type_name("leading|trailing|none");
    command
        .add_option_function<std::string>(
            "--digits",
            [&format, formatOption](const std::string& word) {
                requireCustom(formatOption, format, "--digits");
                format.digits = wordOrThrow(core::drillDigitsOfWord(word), "--digits", word);
            },
            "Digits before and after the point in a custom reading (default 3:3)")
        ->type_name("I:D");
}

}  // namespace tornel::cli
