#!/usr/bin/python3
"""Render the game's desktop icon, a closed briefcase with a gold plate on a
rounded studio-blue tile, at the usual icon sizes.

    make_icons.py --list          print the file names (SIZE/bankora.png)
    make_icons.py OUT_DIR         render OUT_DIR/SIZExSIZE/apps/bankora.png
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gfx"))

import props  # noqa: E402
from art import Canvas, save  # noqa: E402
from palette import US  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256)


def icon(size):
    cv = Canvas(size, size)
    # The studio tile behind the case, so the icon reads on light and dark
    # desktops alike.
    cv.rect(0, 0, size, size, US["panel"] + (255,), radius=size * 0.18)
    m = size * 0.1
    props.briefcase(cv, m, size * 0.14, size - 2 * m, size * 0.74, detail=size >= 48,
                    handle=0.18)
    # The number plate.
    cv.rect(size * 0.3, size * 0.46, size * 0.7, size * 0.74, US["trim_dark"] + (255,),
            radius=size * 0.04)
    cv.rect(size * 0.32, size * 0.48, size * 0.68, size * 0.72, US["trim"] + (255,),
            radius=size * 0.035)
    return cv.final()


def names():
    return ["%dx%d/apps/bankora.png" % (s, s) for s in SIZES]


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        print(";".join(names()))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    for size, name in zip(SIZES, names()):
        save(icon(size), os.path.join(argv[1], name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
