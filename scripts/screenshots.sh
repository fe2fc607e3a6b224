#!/usr/bin/env bash
# Retakes the README's pictures: plays docs/screenshots/tour.txt (a whole
# game) and help.txt (the first help page) headless on
# the virtual clock with the built data directory and saves its shots into
# docs/screenshots/. Build first (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bankora"
for f in "$root"/build/bankora/*; do
  case "$(basename "$f")" in settings.dat | scores*.dat) ;; *) ln -s "$f" "$work/bankora/" ;; esac
done
# Settings: music, effects and speech on, US game, intro skipped, full volume.
printf '\0\0\0\0\0\0\0\0\1\1\1\1\1\12\1\0' > "$work/bankora/settings.dat"
head -c 240 /dev/zero >> "$work/bankora/settings.dat"
cd "$work"
for script in tour help; do
  "$root/build/bin/bankora" --headless --virtual-clock --input "$root/docs/screenshots/$script.txt" \
    --shots "$root/docs/screenshots" --trace "$work/$script-trace.txt"
done
echo "pictures saved in docs/screenshots/"
