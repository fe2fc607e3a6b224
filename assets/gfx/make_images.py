#!/usr/bin/python3
"""Render one group of Bankora's pictures into OUT_DIR.

    make_images.py --list GROUP        print the file names of a group
    make_images.py GROUP OUT_DIR       render the group
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import portraits  # noqa: E402
import ui  # noqa: E402
from art import save  # noqa: E402

SPLASH = ("zentriklogo.png", "loaderbar.png")


def groups():
    back = backgrounds.images()
    return {
        "splash": {n: back[n] for n in SPLASH},
        "backgrounds": {n: f for n, f in back.items() if n not in SPLASH},
        "interface": ui.images(),
        "portraits": portraits.images(),
    }


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        print(";".join(sorted(groups()[argv[2]])))
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    group, out = argv[1], argv[2]
    for name, make in sorted(groups()[group].items()):
        save(make(), os.path.join(out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
