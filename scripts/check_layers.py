#!/usr/bin/env python3
"""The house rule of the source tree, checked: includes point down only.

    app -> screens -> {render, rules, store} -> platform,   store -> rules

rules/ and store/ include nothing of SDL; no file outside screens/ and app/
opens a screen (calls a function of screens/ that runs a loop); within
screens/ only input (and the main menu) opens the pause menu or leaves the
program.

Usage: check_layers.py [SRC_DIR]   (default: the src/ beside this script)
Prints every broken include or call with its file and line; exits 1 if any.
"""
import os
import re
import sys

# Which layers each layer may include (its own layer is always allowed).
ALLOWED = {
    "app": {"screens", "render", "rules", "store", "platform"},
    "screens": {"render", "rules", "store", "platform"},
    "render": {"platform"},
    "store": {"rules", "platform"},
    "rules": {"platform"},
    "platform": set(),
}
NO_SDL = {"rules", "store"}
MAY_OPEN_SCREENS = {"screens", "app"}
# Within screens/, the pause menu is opened and the program left only through
# input (and from the main menu, which may quit).
PAUSE_AND_LEAVE = re.compile(r"(?<!void )\b(showPauseMenu|leaveProgram)\s*\(")
MAY_PAUSE_OR_LEAVE = {"input.cpp", "main_menu.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# A screen is opened by calling one of the functions screens/ declares whose
# names say they run a screen: show..., run..., play..., pick..., open...,
# bankerCall, waitFor...
SCREEN_FUNCTION = re.compile(
    r"^\s*(?:\[\[noreturn\]\]\s*)?[\w:<>*& ]*?\b((?:show|run|play|pick|open|waitFor)[A-Z]\w*|bankerCall)\s*\(",
    re.M)


def layer_of(path, src):
    rel = os.path.relpath(path, src)
    return rel.split(os.sep)[0]


def sources(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".c")):
                yield os.path.join(root, name)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def main():
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), "..", "src"))
    problems = []
    files = list(sources(src))

    screen_functions = set()
    for path in files:
        if layer_of(path, src) == "screens" and path.endswith(".h"):
            with open(path, encoding="latin-1") as f:
                screen_functions.update(SCREEN_FUNCTION.findall(strip_comments(f.read())))

    for path in files:
        layer = layer_of(path, src)
        rel = os.path.relpath(path, os.path.dirname(src))
        if layer not in ALLOWED:
            problems.append(f"{rel}: not in any layer ({', '.join(sorted(ALLOWED))})")
            continue
        with open(path, encoding="latin-1") as f:
            text = f.read()
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, target = match.groups()
            if bracket == "<":
                if layer in NO_SDL and target.split("/")[0] == "SDL":
                    problems.append(f"{rel}:{number}: {layer}/ includes SDL <{target}>")
                continue
            to = target.split("/")[0]
            if to == layer or "/" not in target:
                continue
            if to not in ALLOWED:
                problems.append(f"{rel}:{number}: includes \"{target}\" outside every layer")
            elif to not in ALLOWED[layer]:
                problems.append(f"{rel}:{number}: {layer}/ may not include \"{target}\"")
        if layer not in MAY_OPEN_SCREENS:
            code = strip_comments(text)
            for name in sorted(screen_functions):
                for m in re.finditer(r"\b%s\s*\(" % re.escape(name), code):
                    number = code.count("\n", 0, m.start()) + 1
                    problems.append(f"{rel}:{number}: {layer}/ opens a screen ({name})")

        if layer == "screens" and os.path.basename(path) not in MAY_PAUSE_OR_LEAVE:
            code = strip_comments(text)
            for m in PAUSE_AND_LEAVE.finditer(code):
                number = code.count("\n", 0, m.start()) + 1
                problems.append(f"{rel}:{number}: only screens/input opens the pause menu or "
                                f"leaves the program ({m.group(1)})")

    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} broken (see HACKING.md, \"Layers\")")
        return 1
    print(f"check_layers: {len(files)} files keep the rule")
    return 0


if __name__ == "__main__":
    sys.exit(main())
