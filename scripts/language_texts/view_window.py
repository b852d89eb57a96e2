"""The viewer."""

KEYS = []

TEXTS = {
    "English": {},
    "Russian": {},
}
