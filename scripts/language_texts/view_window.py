"""The viewer: its controls, the captions of the numbers under the picture, the Draw view's
summary and the box where the display has no OpenGL."""

KEYS = [
    "Viewer_Caption",
    "Viewer_Hint",
    "Viewer_Draw",
    "Viewer_Rapid",
    "Viewer_Fit",
    "Viewer_Rapid_Unit",
    "Viewer_Min_X",
    "Viewer_Min_Y",
    "Viewer_Max_X",
    "Viewer_Max_Y",
    "Viewer_Lines",
    "Viewer_Run_Summary",
    "Viewer_No_OpenGL",
]

TEXTS = {
    "English": {
        "Viewer_Caption": "G-code View",
        "Viewer_Hint": "Click to draw the program",
        "Viewer_Draw": "Draw",
        "Viewer_Rapid": "Rapid:",
        "Viewer_Fit": "Fit",
        "Viewer_Rapid_Unit": "mm/min",
        "Viewer_Min_X": "Min X:",
        "Viewer_Min_Y": "Min Y:",
        "Viewer_Max_X": "Max X:",
        "Viewer_Max_Y": "Max Y:",
        "Viewer_Lines": "Lines:",
        "Viewer_Run_Summary": "Cut %1 mm   Travel %2 mm   Time %3",
        "Viewer_No_OpenGL": "OpenGL is not available on this display, so Draw cannot show the path. "
        "Click the picture to see it drawn there.",
    },
    "Russian": {
        "Viewer_Caption": "Просмотр G-кода",
        "Viewer_Hint": "Щёлкните, чтобы нарисовать программу",
        "Viewer_Draw": "Рисовать",
        "Viewer_Rapid": "Холостой ход:",
        "Viewer_Fit": "Вписать",
        "Viewer_Rapid_Unit": "мм/мин",
        "Viewer_Min_X": "Мин X:",
        "Viewer_Min_Y": "Мин Y:",
        "Viewer_Max_X": "Макс X:",
        "Viewer_Max_Y": "Макс Y:",
        "Viewer_Lines": "Строк:",
        "Viewer_Run_Summary": "Резание %1 мм   Холостые %2 мм   Время %3",
        "Viewer_No_OpenGL": "OpenGL на этом дисплее недоступен, и Рисовать не может показать путь. "
        "Щёлкните по картинке, чтобы увидеть его нарисованным там.",
    },
}
