// The texts of the drilling program's prompts, in the program's code page. The defaults are the
// program's Russian prompts; the window puts the language file's texts in their place.
#pragma once

#include <string>

namespace tornel::core {

struct DrillPromptTexts {
    DrillPromptTexts();

    std::string millimetres;         // "мм.", after a tool's diameter
    std::string speedCaption;        // "Скорость вращения шпинделя об\мин"
    std::string openingSpeedPrompt;  // both lines of the first speed prompt
    std::string toolSpeedPrompt;  // "Введите значение скорости вращения шпинделя для фрезы T", then the tool
    std::string speedCancelLine;  // "Отмена -> 30000об\мин"
    std::string feedCaption;      // "Ввод значения подачи мм\мин"
    std::string feedPrompt;  // "Введите значение скорости подачи для инструмента T", then the tool
};

}  // namespace tornel::core
