#!/usr/bin/env bash
# Builds the Debian package from the tree scripts/setup.sh built, checks it
# with lintian (no errors allowed), installs it on this machine (as root),
# checks the installed desktop entry and metainfo, plays a whole scripted
# game with the installed program from a directory without bankora/, checks
# that the settings were read and the score table written in
# $XDG_DATA_HOME/bankora/ and nothing in the installed data, then removes the
# package again and checks that it is gone.
set -euo pipefail
trap 'echo "deb-check: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
root=$(pwd)
[ -f build/CPackConfig.cmake ] || bash scripts/setup.sh
cmake --build build -j2 >/dev/null
rm -f build/bankora_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/bankora_*.deb)
echo "deb-check: built $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb -f "$deb" Depends

# lintian reports everything it finds; only errors fail the check.
lintian --tag-display-limit 0 "$deb" | tee build/lintian.txt || true
if grep -q '^E: ' build/lintian.txt; then
  echo "deb-check: lintian found errors" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
flock /tmp/apt.lock apt-get install -y "$root/$deb" >/dev/null
work=$(mktemp -d)
cleanup() {
  rm -rf "$work"
  if dpkg-query -W -f='${Status}' bankora 2>/dev/null | grep -q "ok installed"; then
    flock /tmp/apt.lock apt-get remove -y bankora >/dev/null
  fi
}
trap cleanup EXIT

test -x /usr/games/bankora
test -f /usr/share/bankora/gfx/bg.png
test -e /usr/share/bankora/ArialBold.ttf
test -f /usr/share/icons/hicolor/256x256/apps/bankora.png
desktop-file-validate /usr/share/applications/org.bankora.Bankora.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.bankora.Bankora.metainfo.xml >/dev/null
test -f /usr/share/man/man6/bankora.6.gz

# A player with the intro skipped (their settings already in the XDG place)
# plays the README's tour: a whole game, a name entered, a score saved.
export XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$XDG_DATA_HOME/bankora" "$HOME" "$work/play"
printf '\0\0\0\0\0\0\0\0\1\1\1\1\1\12\1\0' > "$XDG_DATA_HOME/bankora/settings.dat"
head -c 240 /dev/zero >> "$XDG_DATA_HOME/bankora/settings.dat"
before=$(find /usr/share/bankora -newer "$deb" | wc -l)
(cd "$work/play" && /usr/games/bankora --headless --virtual-clock --input "$root/docs/screenshots/tour.txt" \
  --trace "$work/trace.txt")
tail -n 1 "$work/trace.txt"
test "$(stat -c %s "$XDG_DATA_HOME/bankora/scoresUS.dat")" -eq 480
grep -q " save $XDG_DATA_HOME/bankora/scoresUS.dat 480" "$work/trace.txt"
test ! -e "$work/play/bankora"
test "$(find /usr/share/bankora -newer "$deb" | wc -l)" -eq "$before"
echo "deb-check: saves in \$XDG_DATA_HOME/bankora: $(ls "$work/data/bankora" | tr '\n' ' ')"

flock /tmp/apt.lock apt-get remove -y bankora >/dev/null
test ! -e /usr/games/bankora
test ! -e /usr/share/bankora
echo "deb-check: installed, played, removed"
