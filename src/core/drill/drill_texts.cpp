#include "drill/drill_texts.h"

#include "base/cp1251.h"

namespace tornel::core::drill_texts {
// Written here in UTF-8 and converted once, on first use.
#define TORNEL_TEXT(name, utf8)                             \
    const std::string& name() {                             \
        static const std::string text = utf8ToCp1251(utf8); \
        return text;                                        \
    }

TORNEL_TEXT(millimetres, "мм.")
TORNEL_TEXT(speedCaption, "Скорость вращения шпинделя об\\мин")
TORNEL_TEXT(openingSpeedPrompt, "Введите значение скорости вращения шпинделя !\r\nОтмена -> 30000об\\мин")
TORNEL_TEXT(toolSpeedPrompt, "Введите значение скорости вращения шпинделя для фрезы T")
TORNEL_TEXT(speedCancelLine, "Отмена -> 30000об\\мин")
TORNEL_TEXT(feedCaption, "Ввод значения подачи мм\\мин")
TORNEL_TEXT(feedPrompt, "Введите значение скорости подачи для инструмента T")

#undef TORNEL_TEXT

}  // namespace tornel::core::drill_texts
