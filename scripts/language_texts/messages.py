"""The prompts, message boxes and status reports of the main window's commands; the dialogs'
buttons; the About window."""

KEYS = [
    "Yes",
    "No",
    "OK",
    "Cancel",
    "About_Program",
    "About_Built_With",
]

TEXTS = {
    "English": {
        "Yes": "&Yes",
        "No": "&No",
        "OK": "OK",
        "Cancel": "Cancel",
        "About_Program": "Tornel 1.79: G-code for hobby CNC machines",
        "About_Built_With": "Built with Qt %1",
    },
    "Russian": {
        "Yes": "&Да",
        "No": "&Нет",
        "OK": "ОК",
        "Cancel": "Отмена",
        "About_Program": "Tornel 1.79: G-code для любительских станков с ЧПУ",
        "About_Built_With": "Собрано с Qt %1",
    },
}
