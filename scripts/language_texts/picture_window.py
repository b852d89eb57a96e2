"""The Picture window: its caption."""

KEYS = ["Picture_Caption"]

TEXTS = {
    "English": {"Picture_Caption": "Picture"},
    "Russian": {"Picture_Caption": "Картинка"},
}
