#!/usr/bin/env bash
# Runs the whole test suite again, in the tree scripts/setup.sh built, on the
# other SDL 1.2 runtime: the one over SDL2 (scripts/compat-runtime.sh unpacks
# it). Nothing is rebuilt; the program and the tests load that runtime through
# LD_LIBRARY_PATH. The exit status is CTest's.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CTestTestfile.cmake ] || bash scripts/setup.sh
libs=$(bash scripts/compat-runtime.sh | tail -n 1)
export LD_LIBRARY_PATH="$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
echo "test-compat: $(ldd build/bin/bankora | grep -o 'libSDL-1.2.so.0 => [^ ]*')"
exec ctest --test-dir build --output-on-failure --parallel 2
