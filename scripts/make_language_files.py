#!/usr/bin/env python3
"""Writes the shipped language files Lang/English.lng and Lang/Russian.lng.

The texts are kept here in UTF-8; the files are written as the program reads them: INI text in
Windows-1251 with CR LF line ends, section "Lang", one line per key in the order the program
reads them. Run it after changing a text; `--check` only compares and exits 1 when a file
differs from what it would write (a test runs that).
"""
import pathlib
import sys

# The keys in the order the main window and then the settings window read them.
KEYS = [
    "Lang", "File", "Open", "Open_HPGL_plot", "Make_Gcode_from_Autocad2000_dxf", "Make_Gcode_from_bmp", "Save_Gcode",
    "Exit", "Action", "Make_Gcode", "Draw_Gcode", "Setup", "CLang", "Help", "Show_help", "About",
    "G01_Drill_feed", "G01_graver_feed", "SafeZ", "Drill_depth", "Graver_depth",
    "Zup_manual_tool_change", "ON_OFF_Spindel_M3_M5", "Start_Drill_Height", "Exit_Confirm",
    "BorderPCBmill", "Help_file", "Unsaved_Changes", "Replace_Program_Confirm", "Open_Anyway_Confirm",
    "File_Exists_Confirm", "Warnings_Confirm", "One_File_Per_Tool",
    "Open_File", "Open_Recent", "Open_Gcode_program", "Unknown_File_Kind", "Machine", "Tool_Diameter",
]

LANGUAGES = {
    "English": {
        "header": [
            "Tornel language file: English.",
            "To make a language of your own, copy this file under a new name, change the texts",
            "after \"=\" (keep the keys on the left), save it as Windows-1251 or UTF-8 text and",
            "choose it in Setup -> Language. It is used from the next start of the program.",
            "A key left out shows its English text. Help_file names the user guide, a path",
            "relative to this file's folder.",
        ],
        "texts": {
            "Lang": "English",
            "File": "File",
            "Open": "Open",
            "Open_HPGL_plot": "Open HPGL plot (.plt, .hpgl, .hp)",
            "Make_Gcode_from_Autocad2000_dxf": "Make Gcode from AutoCad2000(.dxf)",
            "Make_Gcode_from_bmp": "Make Gcode from Picture(.bmp) file",
            "Save_Gcode": "Save G-code",
            "Exit": "Exit",
            "Action": "Action",
            "Make_Gcode": "Make G-code",
            "Draw_Gcode": "Draw G-code",
            "Setup": "Setup",
            "CLang": "Language",
            "Help": "Help",
            "Show_help": "Show help",
            "About": "About",
            "G01_Drill_feed": "G01 Drilling Feed",
            "G01_graver_feed": "G01 Graver Feed",
            "SafeZ": "Safe Z(mm):",
            "Drill_depth": "Drilling depth Z(mm):",
            "Graver_depth": "Graver depth Z(mm):",
            "Zup_manual_tool_change": "Z height for manual tool change:",
            "ON_OFF_Spindel_M3_M5": "Height for ON\\OFF Spindel",
            "Start_Drill_Height": "Start drill height",
            "Exit_Confirm": "You really want to quit?",
            "BorderPCBmill": "Border PCB milling (G42)",
            "Help_file": "help/English.html",
            "Unsaved_Changes": "The program text has changes that are not saved.",
            "Replace_Program_Confirm": "Replace the program text?",
            "Open_Anyway_Confirm": "Open another file anyway?",
            "File_Exists_Confirm": "This file already exists. Replace it?",
            "Warnings_Confirm": "Go on and make the program?",
            "One_File_Per_Tool": "One file per tool",
            "Open_File": "Open...",
            "Open_Recent": "Open recent",
            "Open_Gcode_program": "Open G-code program (.tap, .nc, .ngc, .gcode)",
            "Unknown_File_Kind": "is none of the files Tornel opens: a drill file, a plot, a drawing, a picture or "
            "a G-code program. Open it with the File menu's item for its kind.",
            "Machine": "Machine:",
            "Tool_Diameter": "Tool diameter:",
        },
    },
    "Russian": {
        "header": [
            "Файл языка Tornel: русский.",
            "Свой язык: скопируйте этот файл под новым именем, измените тексты после \"=\"",
            "(ключи слева не трогайте), сохраните в кодировке Windows-1251 или UTF-8 и выберите",
            "его в меню Настройки -> Язык. Он действует со следующего запуска программы.",
            "Для пропущенного ключа показывается английский текст. Help_file - путь к",
            "справке относительно папки этого файла.",
        ],
        "texts": {
            "Lang": "Русский",
            "File": "Файл",
            "Open": "Открыть",
            "Open_HPGL_plot": "Открыть HPGL-чертёж любой программы (.plt, .hpgl, .hp)",
            "Make_Gcode_from_Autocad2000_dxf": "Создать УП по файлу траектории AutoCad 2000 (.dxf)",
            "Make_Gcode_from_bmp": "Создать УП по BMP файлу изображения",
            "Save_Gcode": "Сохранить G-code",
            "Exit": "Выход",
            "Action": "Действия",
            "Make_Gcode": "Создать G-code",
            "Draw_Gcode": "Визуализировать G-code",
            "Setup": "Настройки",
            "CLang": "Язык",
            "Help": "Справка",
            "Show_help": "Посмотреть справку",
            "About": "О программе",
            "G01_Drill_feed": "G01 Подача сверления (мм/мин):",
            "G01_graver_feed": "G01 Подача гравировки (мм/мин):",
            "SafeZ": "Безопасная высота Z (мм):",
            "Drill_depth": "Глубина сверления Z (мм):",
            "Graver_depth": "Глубина гравировки Z (мм):",
            "Zup_manual_tool_change": "Высота смены инструмента:",
            "ON_OFF_Spindel_M3_M5": "ВКЛ/ВЫКЛ шпинделя",
            "Start_Drill_Height": "Высота начала сверления:",
            "Exit_Confirm": "Вы действительно хотите выйти?",
            "BorderPCBmill": "Контур платы (G42 комп.)",
            "Help_file": "help/Russian.html",
            "Unsaved_Changes": "В тексте программы есть несохранённые изменения.",
            "Replace_Program_Confirm": "Заменить текст программы?",
            "Open_Anyway_Confirm": "Всё равно открыть другой файл?",
            "File_Exists_Confirm": "Такой файл уже есть. Заменить его?",
            "Warnings_Confirm": "Продолжить и создать программу?",
            "One_File_Per_Tool": "Файл на каждый инструмент",
            "Open_File": "Открыть...",
            "Open_Recent": "Недавние файлы",
            "Open_Gcode_program": "Открыть программу G-code (.tap, .nc, .ngc, .gcode)",
            "Unknown_File_Kind": "не относится ни к одному из видов файлов Tornel: файл сверловки, HPGL-чертёж, "
            "DXF-чертёж, изображение или программа G-code. Откройте его пунктом меню \"Файл\" для его вида.",
            "Machine": "Станок:",
            "Tool_Diameter": "Диаметр фрезы:",
        },
    },
}


def file_bytes(language):
    lines = ["; " + line for line in language["header"]]
    lines.append("[Lang]")
    texts = language["texts"]
    if sorted(texts) != sorted(KEYS):
        raise SystemExit("the texts do not cover exactly the keys: " + str(set(texts) ^ set(KEYS)))
    lines += [key + "=" + texts[key] for key in KEYS]
    return "".join(line + "\r\n" for line in lines).encode("cp1251")


def main():
    check = "--check" in sys.argv[1:]
    folder = pathlib.Path(__file__).resolve().parent.parent / "Lang"
    differ = []
    for name, language in LANGUAGES.items():
        path = folder / (name + ".lng")
        wanted = file_bytes(language)
        if check:
            if not path.is_file() or path.read_bytes() != wanted:
                differ.append(str(path))
        else:
            path.write_bytes(wanted)
    if differ:
        print("out of date (run scripts/make_language_files.py):", *differ, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
