#include "lang/language_texts.h"

#include <array>

namespace tornel::core {
namespace {

constexpr std::array kDefaults{
    LanguageTextDefault{"Lang", "No file loaded !"},
    LanguageTextDefault{"File", "File"},
    LanguageTextDefault{"Open", "Open"},
    LanguageTextDefault{"Make_Gcode_from_Autocad2000_dxf", "Make Gcode from AutoCad2000(.dxf)"},
    LanguageTextDefault{"Make_Gcode_from_bmp", "Make Gcode from Picture(.bmp) file"},
    LanguageTextDefault{"Save_Gcode", "Save G-code"},
    LanguageTextDefault{"Exit", "Exit"},
    LanguageTextDefault{"Action", "Action"},
    LanguageTextDefault{"Make_Gcode", "Make G-code"},
    LanguageTextDefault{"Draw_Gcode", "Draw G-code"},
    LanguageTextDefault{"Setup", "Setup"},
    LanguageTextDefault{"CLang", "Language"},
    LanguageTextDefault{"Help", "Help"},
    LanguageTextDefault{"Show_help", "Show help"},
    LanguageTextDefault{"About", "About"},
    LanguageTextDefault{"G01_Drill_feed", "G01 Drilling Feed"},
    LanguageTextDefault{"G01_graver_feed", "G01 Graver Feed"},
    LanguageTextDefault{"SafeZ", "Safe Z(mm):"},
    LanguageTextDefault{"Drill_depth", "Drilling depth Z(mm):"},
    LanguageTextDefault{"Graver_depth", "Graver depth Z(mm):"},
    LanguageTextDefault{"Zup_manual_tool_change", "Z height for manual tool change:"},
    LanguageTextDefault{"ON_OFF_Spindel_M3_M5", "Height for ON\\OFF Spindel"},
    LanguageTextDefault{"Start_Drill_Height", "Start drill height"},
    LanguageTextDefault{"Exit_Confirm", "You really want to quit?"},
    LanguageTextDefault{"BorderPCBmill", "Border PCB milling (G42)"},
};

}  // namespace

std::span<const LanguageTextDefault> languageTextDefaults() { return kDefaults; }

LanguageTexts::LanguageTexts() {
    for (const LanguageTextDefault& entry : kDefaults) texts_.emplace(entry.key, entry.text);
}

const std::string& LanguageTexts::text(std::string_view key) const {
    static const std::string unknown;
    auto found = texts_.find(key);
    return found == texts_.end() ? unknown : found->second;
}

void LanguageTexts::set(std::string_view key, std::string text) {
    auto found = texts_.find(key);
    if (found == texts_.end())
        texts_.emplace(std::string(key), std::move(text));
    else
        found->second = std::move(text);
}

}  // namespace tornel::core
