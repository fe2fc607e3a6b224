"""The two studios' colours.  Images that must line up with each other
(the pop-up panel and the large boxes drawn on it, the menu frame and its
markers) take their flat colours from here."""

from art import rgb

# US: a blue-and-gold studio with silver briefcases.
US = {
    "panel": rgb("#0c1a40"),        # pop-up interior, flat
    "menu": rgb("#0e1f4e"),         # menu frame interior, flat
    "menu_head": rgb("#1f4496"),
    "trim": rgb("#f1c24a"),
    "trim_dark": rgb("#8a6410"),
    "trim_light": rgb("#fff0b0"),
    "wall_top": rgb("#13275c"),
    "wall_bottom": rgb("#08122e"),
    "silver_light": rgb("#f6f8fb"),
    "silver": rgb("#cdd4de"),
    "silver_dark": rgb("#8a94a3"),
    "outline": rgb("#2a3140"),
    "velvet": rgb("#0a1536"),
}

# UK: a darker studio with red boxes.
UK = {
    "panel": rgb("#1c1116"),
    "menu": rgb("#1f1318"),
    "menu_head": rgb("#8c1020"),
    "trim": rgb("#d8202e"),
    "trim_dark": rgb("#6a0a12"),
    "trim_light": rgb("#ff8a8a"),
    "wall_top": rgb("#24171c"),
    "wall_bottom": rgb("#0e080a"),
    "red_light": rgb("#f0444c"),
    "red": rgb("#c8141f"),
    "red_dark": rgb("#7a0810"),
    "label": rgb("#fbf3e2"),
    "label_dark": rgb("#d9cdb5"),
    "outline": rgb("#3a0a0e"),
    "blue_light": rgb("#5a92ff"),
    "blue": rgb("#1f5fd8"),
    "blue_dark": rgb("#0c2f7a"),
    "silver": rgb("#cfd3d8"),
}
