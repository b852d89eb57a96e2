/*
 * Fills the default drilling prompts by converting each Russian UTF-8 literal to the program's
 * code page once, when the texts are made.
 */
#include "drill/drill_texts.h"

#include "base/cp1251.h"

namespace tornel::core {

// Each "\\" is one backslash, as in "об\мин"; "\r\n" splits the opening prompt into two lines, the
// second being speedCancelLine.
DrillPromptTexts::DrillPromptTexts()
    : millimetres(utf8ToCp1251("мм.")),
      speedCaption(utf8ToCp1251("Скорость вращения шпинделя об\\мин")),
      openingSpeedPrompt(utf8ToCp1251("Введите значение скорости вращения шпинделя !\r\nОтмена -> 30000об\\мин")),
      toolSpeedPrompt(utf8ToCp1251("Введите значение скорости вращения шпинделя для фрезы T")),
      speedCancelLine(utf8ToCp1251("Отмена -> 30000об\\мин")),
      feedCaption(utf8ToCp1251("Ввод значения подачи мм\\мин")),
      feedPrompt(utf8ToCp1251("Введите значение скорости подачи для инструмента T")) {}

}  // namespace tornel::core
