"""The settings window."""

KEYS = [
    "Machine",
]

TEXTS = {
    "English": {
        "Machine": "Machine:",
    },
    "Russian": {
        "Machine": "Станок:",
    },
}
