#!/usr/bin/env python3
"""Writes the shipped language files Lang/English.lng and Lang/Russian.lng.

The texts are kept here in UTF-8; the files are written as the program reads them: INI text in
Windows-1251 with CR LF line ends, section "Lang", one line per key in the order the program
reads them. Run it after changing a text; `--check` only compares and exits 1 when a file
differs from what it would write (a test runs that).
"""
import pathlib
import runpy
import sys

# The texts of each window in a file of their own under language_texts/, in the order the program
# reads them; each holds KEYS and TEXTS = {language: {key: text}}.
GROUPS = ["main_window", "settings_window", "messages", "bmp_window", "picture_window", "view_window"]

HEADERS = {
    "English": [
        "Tornel language file: English.",
        "To make a language of your own, copy this file under a new name, change the texts",
        "after \"=\" (keep the keys on the left), save it as Windows-1251 or UTF-8 text and",
        "choose it in Setup -> Language. It is used from the next start of the program.",
        "A key left out shows the program's built-in text. Help_file names the user guide, a",
        "path relative to this file's folder.",
    ],
    "Russian": [
        "Файл языка Tornel: русский.",
        "Свой язык: скопируйте этот файл под новым именем, измените тексты после \"=\"",
        "(ключи слева не трогайте), сохраните в кодировке Windows-1251 или UTF-8 и выберите",
        "его в меню Настройки -> Язык. Он действует со следующего запуска программы.",
        "Для пропущенного ключа показывается встроенный текст программы. Help_file - путь",
        "к справке относительно папки этого файла.",
    ],
}


def load_groups():
    folder = pathlib.Path(__file__).resolve().parent / "language_texts"
    keys, texts = [], {language: {} for language in HEADERS}
    for group in GROUPS:
        module = runpy.run_path(str(folder / (group + ".py")))
        for key in module["KEYS"]:
            if key not in keys:
                keys.append(key)
        for language in HEADERS:
            for key, text in module["TEXTS"][language].items():
                if texts[language].setdefault(key, text) != text:
                    raise SystemExit(group + ": " + key + " differs from its first text in " + language)
    return keys, texts


KEYS, TEXTS = load_groups()
LANGUAGES = {language: {"header": HEADERS[language], "texts": TEXTS[language]} for language in HEADERS}


def file_bytes(language):
    lines = ["; " + line for line in language["header"]]
    lines.append("[Lang]")
    texts = language["texts"]
    if sorted(texts) != sorted(KEYS):
        raise SystemExit("the texts do not cover exactly the keys: " + str(set(texts) ^ set(KEYS)))
    broken = [key for key in KEYS if "\r" in texts[key] or "\n" in texts[key]]
    if broken:
        raise SystemExit("a text holds a line break, which ends its line in the file: " + ", ".join(broken))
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
