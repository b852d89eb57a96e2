"""The settings window."""

KEYS = [
    "Machine",
    "Language_File",
]

TEXTS = {
    "English": {
        "Machine": "Machine:",
        "Language_File": "Language file:",
    },
    "Russian": {
        "Machine": "Станок:",
        "Language_File": "Файл языка:",
    },
}
