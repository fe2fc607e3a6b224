#!/usr/bin/env bash
# The golden games: whole scripted games (tests/golden/*.txt) whose traces and
# screenshots must not change while the code is only being rearranged.
#
#   scripts/golden.sh [BUILD_DIR]           check against tests/golden/expected.txt
#   scripts/golden.sh --update [BUILD_DIR]  rewrite tests/golden/expected.txt
#
# BUILD_DIR (default build/) gives bin/bankora and the data directory
# bankora/; --bin FILE and --data DIR name them apart (the sanitizer build
# has no data directory of its own).
#
# Run --update (and commit the new expected.txt) when a change alters what the
# player sees or hears on purpose. The sums are SHA-256 of each game's whole
# trace and of each of its shots; on a mismatch the traces and pictures are
# kept and their directory named, so they can be compared with the ones the
# previous build makes (scripts/golden.sh --keep DIR runs into DIR).
#
# A script's "# settings: COUNTRY INTRO" line gives its settings file: US or
# UK, and "intro" (played) or "skip"; music, effects and speech are on, the
# volume full, the voice male. The score files start as the defaults. An
# optional "# options: ..." line gives more command-line options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
update=0
keep=""
bin=""
data=""
while [ $# -gt 0 ]; do
  case "$1" in
    --update) update=1 ;;
    --keep) keep="$2"; shift ;;
    --bin) bin="$2"; shift ;;
    --data) data="$2"; shift ;;
    *) break ;;
  esac
  shift
done
build=$(cd "${1:-$root/build}" && pwd)
bin=$(realpath "${bin:-$build/bin/bankora}")
data=$(cd "${data:-$build/bankora}" && pwd)
expected="$root/tests/golden/expected.txt"

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  out=$(cd "$keep" && pwd)
else
  out=$(mktemp -d)
fi
sums="$out/sums.txt"
: > "$sums"

for script in "$root"/tests/golden/*.txt; do
  [ "$script" = "$expected" ] && continue
  name=$(basename "$script" .txt)
  read -r country intro < <(sed -n 's/^# settings: //p' "$script")
  case "$country" in US) c='\1' ;; UK) c='\2' ;; *) echo "golden: $name: no settings line" >&2; exit 2 ;; esac
  case "$intro" in intro) s='\0' ;; skip) s='\1' ;; *) echo "golden: $name: bad intro word" >&2; exit 2 ;; esac
  options=$(sed -n 's/^# options: //p' "$script")
  work="$out/$name"
  rm -rf "$work"
  mkdir -p "$work/bankora" "$work/shots"
  for f in "$data"/*; do
    case "$(basename "$f")" in settings.dat | scores*.dat) ;; *) ln -s "$f" "$work/bankora/" ;; esac
  done
  # reserved[8], music, sfx, speech, country, skipIntro, volume, gender, reserved
  printf "\\0\\0\\0\\0\\0\\0\\0\\0\\1\\1\\1${c}${s}\\12\\1\\0" > "$work/bankora/settings.dat"
  head -c 240 /dev/zero >> "$work/bankora/settings.dat"
  # shellcheck disable=SC2086  # the options line is split into words
  (cd "$work" && "$bin" --headless --virtual-clock $options --input "$script" \
    --trace "$work/trace.txt" --shots "$work/shots" > "$work/output.txt" 2>&1) || true
  (cd "$work" && sha256sum trace.txt | sed "s|trace.txt|$name/trace|")  >> "$sums"
  for shot in "$work"/shots/*.png; do
    [ -e "$shot" ] || continue
    (cd "$work/shots" && sha256sum "$(basename "$shot")" | sed "s|  |  $name/shots/|") >> "$sums"
  done
done

if [ "$update" = 1 ]; then
  cp "$sums" "$expected"
  echo "golden: wrote $(wc -l < "$expected") sums to tests/golden/expected.txt"
  [ -n "$keep" ] || rm -rf "$out"
  exit 0
fi
# The shots' sums are pinned to classic SDL 1.2's drawing. The SDL 1.2
# carried over SDL2 (scripts/compat-runtime.sh) rounds its blends otherwise,
# so on it only the traces are compared.
sdl=$(ldd "$build/bin/bankora" | sed -n 's/.*libSDL-1\.2\.so\.0 => \([^ ]*\).*/\1/p')
runtime=$(basename "$(readlink -f "$sdl")")
case "$runtime" in
  libSDL-1.2.so.0.*) ;;
  *)
    echo "golden: the shots are pinned to classic SDL 1.2; the runtime in use is $runtime: traces only"
    grep '/trace$' "$expected" > "$out/expected-traces.txt"
    grep '/trace$' "$sums" > "$out/traces.txt"
    expected="$out/expected-traces.txt"
    sums="$out/traces.txt"
    ;;
esac
if diff -u "$expected" "$sums"; then
  echo "golden: $(wc -l < "$expected") traces and shots unchanged"
  [ -n "$keep" ] || rm -rf "$out"
  exit 0
fi
echo "golden: traces or shots differ (see above); this run's files are in $out" >&2
exit 1
