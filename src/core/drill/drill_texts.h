// The Cyrillic words of the drilling program's prompts, in the program's code page.
#pragma once

#include <string>

namespace tornel::core::drill_texts {

const std::string& millimetres();         // "мм."
const std::string& speedCaption();        // "Скорость вращения шпинделя об\мин"
const std::string& openingSpeedPrompt();  // both lines of the first speed prompt
const std::string& toolSpeedPrompt();  // "Введите значение скорости вращения шпинделя для фрезы T"
const std::string& speedCancelLine();  // "Отмена -> 30000об\мин"
const std::string& feedCaption();      // "Ввод значения подачи мм\мин"
const std::string& feedPrompt();  // "Введите значение скорости подачи для инструмента T"

}  // namespace tornel::core::drill_texts
