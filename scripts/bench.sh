#!/usr/bin/env bash
# Prints one table of the game's performance on this machine: instruction
# counts (valgrind's callgrind, repeatable on a busy machine) and CPU times
# of the drawing, the time from launch to the notice page, the peak memory
# and the processor share while idle, each beside its budget; the right-hand
# column repeats every figure with the drawing shortcuts turned off
# (BANKORA_REFERENCE_DRAWING=1), as the game drew before them. The same
# frames are counted on ARM too: scripts/arm-build.sh cross-builds the
# benchmark for Debian's armel port (ARMv5TE) and it runs under qemu-arm with
# the counting plugin bench/qemu_count.c.
#
#   bash scripts/bench.sh [BUILD_DIR] [ARM_BUILD_DIR]   (default: build, build-arm)
#
# Needs valgrind, Google Benchmark (libbenchmark-dev) and what
# scripts/arm-build.sh installs, and the complete data directory
# BUILD_DIR/bankora/. It takes a few minutes.
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
arm_build=${2:-build-arm}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=(bankora frame_bench game_probe)
if cmake --build "$build" --target help | grep '^\.\.\. assets$' >/dev/null; then targets+=(assets); fi
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null

bash scripts/arm-build.sh "$arm_build" frame_bench
build=$(cd "$build" && pwd)
arm_build=$(cd "$arm_build" && pwd)
data="$build/bankora"
work=$(mktemp -d /tmp/bankora-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT

for tool in valgrind; do
  command -v "$tool" >/dev/null || { echo "bench.sh: $tool is missing" >&2; exit 1; }
done

# The figures are only meaningful with every asset in place.
missing=$(cd "$work" && mkdir -p check && cd check && ln -s "$data" bankora &&
  printf 'press X\n' >s.txt &&
  "$build/bin/bankora" --headless --virtual-clock --input s.txt 2>&1 >/dev/null |
  grep -c -E 'cannot|missing' || true)
if [ "$missing" != "0" ]; then
  echo "bench.sh: warning: the data directory $data is incomplete ($missing files)" >&2
fi

# name -> instructions, from one callgrind dump per case.
count_instructions() {  # OUTFILE [env...]
  local out=$1; shift
  local dir="$work/cg.$out"
  mkdir -p "$dir"
  env "$@" valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$dir/cg" \
    "$build/bench/frame_bench" --data "$build" --instructions >/dev/null 2>&1
  for dump in "$dir"/cg.*; do
    awk '/^desc: Trigger: Client Request: /{name=$5} /^totals:/{print name, $2}' "$dump"
  done >"$work/$out"
}

# name -> median CPU time per run in microseconds.
time_cases() {  # OUTFILE [env...]
  local out=$1; shift
  env "$@" "$build/bench/frame_bench" --data "$build" --benchmark_format=csv \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ {
      name=$1; gsub(/"/, "", name); sub(/_median$/, "", name)
      t=$4; unit=$5; gsub(/"/, "", unit)
      if (unit == "ns") t /= 1000; else if (unit == "ms") t *= 1000; else if (unit == "s") t *= 1e6
      print name, t }' >"$work/$out"
}

# The same on ARM: name -> instructions, from the plugin's counts.
count_arm_instructions() {  # OUTFILE [env...]
  local out=$1; shift
  env "$@" qemu-arm -plugin "$arm_build/qemu_count.so,out=$work/$out.counts" -L "$arm_build/sysroot" \
    "$arm_build/bench/frame_bench" --data "$build" --marks >"$work/$out.names" 2>/dev/null
  paste -d' ' "$work/$out.names" "$work/$out.counts" >"$work/$out"
}

echo "Measuring (a few minutes)..." >&2
count_instructions instr.fast
count_instructions instr.ref BANKORA_REFERENCE_DRAWING=1
count_arm_instructions arm.fast
count_arm_instructions arm.ref BANKORA_REFERENCE_DRAWING=1
time_cases time.fast
time_cases time.ref BANKORA_REFERENCE_DRAWING=1
"$build/bench/game_probe" "$build/bin/bankora" "$data" >"$work/probe.fast"
BANKORA_REFERENCE_DRAWING=1 "$build/bench/game_probe" "$build/bin/bankora" "$data" >"$work/probe.ref"
# Idle in a real window at scale 3, on a virtual X display; with the drawing
# shortcuts, also the instructions of a second idle there (on the virtual
# clock under callgrind: exact, where the share moves from run to run).
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/game_probe" "$build/bin/bankora" "$data" \
    --window 3 --instructions >"$work/window.fast" 2>/dev/null || true
  BANKORA_REFERENCE_DRAWING=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/game_probe" \
    "$build/bin/bankora" "$data" --window 3 >"$work/window.ref" 2>/dev/null || true
else
  echo "bench.sh: no xvfb-run (package xvfb): no figures for a window" >&2
  : >"$work/window.fast"
  : >"$work/window.ref"
fi

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Bankora performance: $cpu, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(date -u +%Y-%m-%d)"
awk -v W="$work" '
function get(file, key,   line, parts) {
  while ((getline line < (W "/" file)) > 0) { split(line, parts, " "); if (parts[1] == key) { close(W "/" file); return parts[2] } }
  close(W "/" file); return ""
}
function n(x,   s, out) {  # 1234567 -> 1,234,567
  s = sprintf("%d", x); out = ""
  while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) }
  return s out
}
function row(what, now, budget, before, verdict) {
  printf "%-34s %-22s %-24s %-22s %s\n", what, now, budget, before, verdict
}
function pass(ok) { return ok ? "PASS" : "FAIL" }
# A frame as the game draws it once the draws on the screen have settled (kept
# passes): x86-64 and ARM instructions against the frame budgets.
function keptRows(k, what,   i, r, a, ar) {
  i = get("instr.fast", k); r = get("instr.ref", k)
  row(what, n(i) " instr", "<= 900,000", n(r) " instr", pass(i <= 900000))
  a = get("arm.fast", k); ar = get("arm.ref", k)
  row("    on ARM", n(a) " instr", "<= 1,600,000", n(ar) " instr", pass(a <= 1600000))
}
BEGIN {
  px = 320 * 240
  row("figure", "measured", "budget", "without shortcuts", "")
  row("------", "--------", "------", "-----------------", "")
  copyI = get("instr.fast", "plain_copy"); copyT = get("time.fast", "plain_copy")
  row("plain 320x240x32 copy (reference)", n(copyI) " instr", "", "", "")
  row("", sprintf("%.1f us", copyT), "", "", "")
  row("  on ARM (armel, qemu-arm)", n(get("arm.fast", "plain_copy")) " instr", "", "", "")
  bgI = get("instr.fast", "background_redraw"); bgR = get("instr.ref", "background_redraw")
  row("background redraw", n(bgI) " instr", "<= " n(12 * px) " (12/px)", n(bgR) " instr", pass(bgI <= 12 * px))
  row("  per pixel", sprintf("%.2f instr/px", bgI / px), "", sprintf("%.2f instr/px", bgR / px), "")
  row("  on ARM", n(get("arm.fast", "background_redraw")) " instr", "", n(get("arm.ref", "background_redraw")) " instr", "")
  bgT = get("time.fast", "background_redraw"); bgTR = get("time.ref", "background_redraw")
  row("  CPU time", sprintf("%.1f us = %.1fx copy", bgT, bgT / copyT), "<= 4x copy", sprintf("%.1f us = %.1fx copy", bgTR, bgTR / copyT), pass(bgT <= 4 * copyT))
  nI = get("instr.fast", "background_redraw_noisy_map"); nT = get("time.fast", "background_redraw_noisy_map")
  row("  worst case: noise height map", n(nI) " instr", "", "", "")
  row("", sprintf("%.1f us = %.1fx copy", nT, nT / copyT), "", "", "")
  split("board_frame_us board_frame_uk", boards, " ")
  for (b = 1; b <= 2; b++) {
    k = boards[b]; i = get("instr.fast", k); r = get("instr.ref", k)
    row("full board frame " (b == 1 ? "US" : "UK"), n(i) " instr", "<= 900,000", n(r) " instr", pass(i <= 900000))
    row("", sprintf("%.1f us", get("time.fast", k)), "", sprintf("%.1f us", get("time.ref", k)), "")
    a = get("arm.fast", k); ar = get("arm.ref", k)
    row("  on ARM (armel, qemu-arm)", n(a) " instr", "<= 1,600,000", n(ar) " instr", pass(a <= 1600000))
    if (b == 1) keptRows("board_frame_us_kept", "  kept, the light moved")
    if (b == 1) keptRows("board_frame_us_kept_unlit", "  kept, no redraw due")
    if (b == 1) keptRows("board_frame_us_changed", "  kept, one picture moved")
    # The board settling after the main menu, from its first pass until it
    # is kept (a list that stays is worked out a step a pass), each pass
    # counted: the largest is the one frame that may take longest.
    if (b == 1) {
      mx = 0; mr = 0; ma = 0; mar = 0; sx = 0; sa = 0
      for (p = 1; (i = get("instr.fast", "board_settling_" p)) != ""; p++) {
        r = get("instr.ref", "board_settling_" p); a = get("arm.fast", "board_settling_" p); ar = get("arm.ref", "board_settling_" p)
        sx += i; sa += a
        if (i > mx) mx = i
        if (r > mr) mr = r
        if (a > ma) ma = a
        if (ar > mar) mar = ar
      }
      row("  settling, largest of " (p - 1) " passes", n(mx) " instr", "", n(mr) " instr", "")
      row("    on ARM", n(ma) " instr", sprintf("(%.1f frames)", ma / 3300000), n(mar) " instr", "")
      row("    all of them", n(sx) " instr", "", "", "")
      row("    on ARM", n(sa) " instr", "", "", "")
    }
  }
  i = get("instr.fast", "main_menu_frame"); r = get("instr.ref", "main_menu_frame")
  row("main-menu frame", n(i) " instr", "<= 900,000", n(r) " instr", pass(i <= 900000))
  row("", sprintf("%.1f us", get("time.fast", "main_menu_frame")), "", sprintf("%.1f us", get("time.ref", "main_menu_frame")), "")
  a = get("arm.fast", "main_menu_frame"); ar = get("arm.ref", "main_menu_frame")
  row("  on ARM (armel, qemu-arm)", n(a) " instr", "<= 1,600,000", n(ar) " instr", pass(a <= 1600000))
  keptRows("main_menu_frame_kept", "  kept, the light moved")
  # The game draws two passes for each step of the light: one with the
  # light moved, one over its picture. The help page is the screen with
  # the most text.
  i = get("instr.fast", "help_page_kept_pair"); r = get("instr.ref", "help_page_kept_pair")
  row("help page kept, two passes", n(i) " instr", "<= 1,800,000", n(r) " instr", pass(i <= 1800000))
  a = get("arm.fast", "help_page_kept_pair"); ar = get("arm.ref", "help_page_kept_pair")
  row("    on ARM", n(a) " instr", "<= 3,200,000", n(ar) " instr", pass(a <= 3200000))
  i = get("instr.fast", "text_12pt"); r = get("instr.ref", "text_12pt")
  row("12-point text draw", n(i) " instr", "", n(r) " instr", "")
  row("", sprintf("%.1f us", get("time.fast", "text_12pt")), "", sprintf("%.1f us", get("time.ref", "text_12pt")), "")
  # The sound thread decodes the music under every game screen: a second of
  # it beside a second of the handheld (60 frames of 3.3 million cycles).
  i = get("instr.fast", "music_second"); a = get("arm.fast", "music_second")
  row("music, one second decoded", n(i) " instr", "", "", "")
  row("  on ARM", n(a) " instr", "", "", "")
  row("", sprintf("%.1f %% of the handheld", a / 198000000 * 100), "", "", "")
  l = get("probe.fast", "launch_ms"); lr = get("probe.ref", "launch_ms")
  row("launch to notice page (wall)", l " ms (min " get("probe.fast", "launch_ms_min") ")", "<= 1000 ms", lr " ms", pass(l <= 1000))
  row("  on the game clock", get("probe.fast", "launch_ticks") " ms", "", get("probe.ref", "launch_ticks") " ms", "")
  m = get("probe.fast", "peak_rss_kb"); mr = get("probe.ref", "peak_rss_kb")
  row("peak resident memory (VmHWM)", sprintf("%.1f MB", m / 1024), "<= 32 MB", sprintf("%.1f MB", mr / 1024), pass(m <= 32 * 1024))
  split("menu pick help", screens, " ")
  split("main menu|box picking|help page", labels, "|")
  for (s = 1; s <= 3; s++) {
    c = get("probe.fast", "idle_" screens[s] "_pct"); cr = get("probe.ref", "idle_" screens[s] "_pct")
    row("idle 5 s, " labels[s], c " % of a core", "<= 10 %", cr " %", pass(c <= 10))
    c = get("window.fast", "idle_" screens[s] "_pct"); cr = get("window.ref", "idle_" screens[s] "_pct")
    if (c != "") row("  in a window at scale 3", c " % of a core", "<= 2 %", cr " %", pass(c <= 2))
    c = get("window.fast", "idle_" screens[s] "_wakeups"); cr = get("window.ref", "idle_" screens[s] "_wakeups")
    if (c != "") row("    wake-ups, every thread", c " a second", "", cr " a second", "")
    c = get("window.fast", "idle_" screens[s] "_instr_per_s")
    if (c != "") row("    instructions a second", n(c), "", "", "")
  }
}'
