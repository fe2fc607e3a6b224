#!/usr/bin/env bash
# Builds the fuzzers with clang in build-fuzz/ (coverage-guided libFuzzer,
# with AddressSanitizer and UndefinedBehaviorSanitizer) and runs each one for
# SECONDS seconds (default 60), starting from the seed corpus in
# fuzz/corpus/<target>/ and what earlier runs found (build-fuzz/corpus/).
# Fails on any crash, hang (a single input taking over 10 s), leak or
# sanitizer report; the input that caused it is kept in build-fuzz/artifacts/.
# Targets named after SECONDS run alone (settings, scores, script, wav).
#
#   bash scripts/fuzz.sh              # about a minute each
#   bash scripts/fuzz.sh 3600         # an hour each
#   bash scripts/fuzz.sh 3600 wav     # an hour of the sound-file check only
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${BANKORA_FUZZ_BUILD:-build-fuzz}"
targets=(settings scores script wav gamepads)
[ "$#" -gt 1 ] && targets=("${@:2}")

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBANKORA_FUZZ=ON -DBANKORA_SANITIZE=ON -DBANKORA_TESTS=OFF -DBANKORA_ASSETS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  log="$build/fuzz_$target.log"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=1
           -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  started=$(date +%s)
  if "$build/fuzz/fuzz_$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 &&
     ! grep -qE "runtime error|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer" "$log"; then
    result=clean
  else
    result=FAILED
    failed+=("$target")
    tail -n 60 "$log" >&2
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  units=$(find "$corpus" -type f | wc -l)
  echo "fuzz_$target: ${runs:-?} inputs in $(($(date +%s) - started)) s (${rate:-?}/s)," \
    "corpus $units, $result (log: $log)"
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
