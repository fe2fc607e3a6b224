#!/usr/bin/env bash
# Cross-builds the game for ARM (armel, ARMv5TE; see arm-build.sh), plays
# one whole scripted game of each variant with it under qemu-arm and with
# the native build, and requires the same trace and the same screenshots,
# byte for byte.
#
#   bash scripts/arm-check.sh [NATIVE_BUILD_DIR] [ARM_BUILD_DIR]   (build, build-arm)
#
# The native build must hold bin/bankora and the data directory bankora/.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
arm=${2:-build-arm}
if [ ! -x "$native/bin/bankora" ] || [ ! -d "$native/bankora/gfx" ]; then
  echo "arm-check: build the game natively first (bash scripts/setup.sh)" >&2
  exit 1
fi
bash scripts/arm-build.sh "$arm" bankora
native=$(cd "$native" && pwd)
arm=$(cd "$arm" && pwd)
work=$(mktemp -d /tmp/bankora-arm-check-XXXXXX)
trap 'rm -rf "$work"' EXIT

# From start-up: the notice page, the main menu, a whole game
# with every banker's offer turned down (Right and X in turns move on
# whatever screen the game is on), the name entry and the score table;
# pictures along the way.
{
  printf 'press X\nwait 300\nshot menu\npress X\nwait 500\nshot pick\n'
  for i in $(seq 500); do
    printf 'press Right\nwait 60\npress X\nwait 60\n'
    if [ $((i % 50)) -eq 0 ]; then printf 'shot play%d\n' "$i"; fi
  done
  printf 'press Start\nwait 400\nshot scores\npress X\nwait 300\n'
} >"$work/script.txt"

# One run in a fresh directory whose bankora/ links to the data, with its
# own copy of the settings file.
play() {  # NAME SETTINGS_FILE PROGRAM...
  local name=$1 options=$2
  shift 2
  local dir="$work/$name"
  mkdir -p "$dir/bankora" "$dir/shots"
  for entry in "$native/bankora"/*; do
    case "$entry" in *.dat) ;; *) ln -s "$entry" "$dir/bankora/" ;; esac
  done
  cp "$options" "$dir/bankora/settings.dat"
  (cd "$dir" && "$@" --headless --virtual-clock --input "$work/script.txt" \
    --trace "$dir/trace.txt" --shots "$dir/shots" >/dev/null 2>"$dir/stderr.txt") || {
    echo "arm-check: the $name run failed:" >&2
    cat "$dir/stderr.txt" >&2
    return 1
  }
}

# The game's 256-byte settings file: the defaults with the intro skipped
# and the country given (1 USA, 2 UK).
settings_file() {  # COUNTRY FILE
  { head -c 8 /dev/zero; printf "\\001\\001\\001\\$(printf %03o "$1")\\001\\012\\001"; head -c 241 /dev/zero; } >"$2"
}

failed=0
for variant in US UK; do
  settings="$work/settings-$variant.dat"
  settings_file "$([ "$variant" = US ] && echo 1 || echo 2)" "$settings"
  start=$SECONDS
  play "native-$variant" "$settings" "$native/bin/bankora"
  play "arm-$variant" "$settings" qemu-arm -L "$arm/sysroot" "$arm/bin/bankora"
  frames=$(grep -c ' frame$' "$work/native-$variant/trace.txt" || true)
  if cmp -s "$work/native-$variant/trace.txt" "$work/arm-$variant/trace.txt" &&
    diff -r "$work/native-$variant/shots" "$work/arm-$variant/shots" >/dev/null; then
    echo "arm-check: $variant game: the same trace ($frames frames) and $(ls "$work/arm-$variant/shots" | wc -l) screenshots under qemu-arm ($((SECONDS - start)) s)"
  else
    echo "arm-check: $variant game: the ARM build differs from the native one" >&2
    diff "$work/native-$variant/trace.txt" "$work/arm-$variant/trace.txt" | head -20 >&2 || true
    diff -r "$work/native-$variant/shots" "$work/arm-$variant/shots" >&2 || true
    failed=1
  fi
done
exit $failed
