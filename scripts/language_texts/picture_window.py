"""The Picture window."""

KEYS = []

TEXTS = {
    "English": {},
    "Russian": {},
}
