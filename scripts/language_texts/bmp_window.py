"""The bitmap window."""

KEYS = []

TEXTS = {
    "English": {},
    "Russian": {},
}
