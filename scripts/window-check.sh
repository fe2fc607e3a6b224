#!/usr/bin/env bash
# A real window under Xvfb, on each SDL 1.2 runtime (the classic library and
# the one over SDL2, see scripts/compat-runtime.sh): the game starts in a
# window enlarged twice and full-screen on a 1280x1024 screen, shows the
# main menu, and closes through the window's close button. Each run must
# report the window it opened, keep the picture enlarged by whole pixels
# (and centred on black full-screen), and exit with status 0.
# Uses the tree scripts/setup.sh built.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
[ -x build/bin/bankora ] || bash scripts/setup.sh
compat=$(bash scripts/compat-runtime.sh | tail -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'press X\nwait 400\nshot menu\nclose\n' > "$work/script.txt"

failed=0
check() {  # RUNTIME LIBS MODE EXPECTED-DISPLAY-LINE ARGS...
  local runtime="$1" libs="$2" mode="$3" expected="$4"
  shift 4
  local dir="$work/$runtime-$mode"
  mkdir -p "$dir"
  local status=0
  (cd build && LD_LIBRARY_PATH="$libs" SDL_AUDIODRIVER=dummy timeout 60 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$root/build/bin/bankora" --virtual-clock --input "$work/script.txt" \
    --trace "$dir/trace.txt" --shots "$dir" "$@" >"$dir/out.txt" 2>&1) || status=$?
  local result=ok
  if [ "$status" -ne 0 ]; then
    result="exit status $status"
  elif ! grep -q " $expected\$" "$dir/trace.txt"; then
    result="no '$expected' in the trace: $(grep ' display ' "$dir/trace.txt" || echo none)"
  elif ! /usr/bin/python3 - "$dir" "$expected" <<'PY'
import sys
from PIL import Image
d, line = sys.argv[1], sys.argv[2].split()
w, h, s, x, y = int(line[1]), int(line[2]), int(line[4]), int(line[6]), int(line[7])
game = Image.open(d + "/menu.png").convert("RGB")
window = Image.open(d + "/menu-window.png").convert("RGB")
assert window.size == (w, h), window.size
big = game.resize((320 * s, 240 * s), Image.NEAREST)
assert window.crop((x, y, x + 320 * s, y + 240 * s)).tobytes() == big.tobytes(), "picture"
border = Image.new("RGB", window.size)
border.paste(big, (x, y))
assert window.tobytes() == border.tobytes(), "border not black"
PY
  then
    result="the window's picture is not the game's, enlarged and centred"
  fi
  echo "window-check: $runtime, $mode: $result"
  [ "$result" = ok ] || { failed=1; cat "$dir/out.txt" >&2; }
}

# A full-screen mode can be refused by a busy X server (the classic library
# gives up when it cannot take the keyboard in time); such a run is tried
# once more, and says so.
for runtime in classic compat; do
  libs=""
  [ "$runtime" = compat ] && libs="$compat"
  check "$runtime" "$libs" window "display 640 480 scale 2 at 0 0" --scale 2
  before=$failed
  failed=0
  check "$runtime" "$libs" fullscreen "display 1280 1024 scale 4 at 0 32" --fullscreen
  if [ "$failed" = 1 ]; then
    echo "window-check: $runtime, fullscreen: trying once more"
    failed=0
    check "$runtime" "$libs" fullscreen "display 1280 1024 scale 4 at 0 32" --fullscreen
  fi
  [ "$before" = 1 ] && failed=1
done
exit "$failed"
