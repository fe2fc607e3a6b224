#!/usr/bin/env bash
# Builds the program and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs the whole test suite
# there, leak checking on. The tests run the sanitized program, and any
# report from it fails the test that ran it. The data directory is the main
# build's (build/bankora/, made by scripts/setup.sh). The exit status is
# CTest's.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build/bankora ] || bash scripts/setup.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBANKORA_SANITIZE=ON \
  -DBANKORA_ASSETS=OFF -DBANKORA_TEST_DATA_DIR="$PWD/build/bankora" >/dev/null
cmake --build build-asan -j2 --target bankora bankora_tests bankora_soak web_mixer_tests
exec ctest --test-dir build-asan --output-on-failure --parallel 2
