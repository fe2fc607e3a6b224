#!/usr/bin/env bash
# Plays GAMES complete games (default 50) with seeded random input in one run
# of the program, headless on the virtual clock, checking after every game
# that it ended in bounded game time, that the score and settings files are
# whole and readable, and that memory is back to its level after the first
# game (see tests/soak/soak_main.cpp). SEED (default 1) picks the games; the
# same seed plays the same games.
#
#   bash scripts/soak.sh            # 50 games, under a minute once built
#   bash scripts/soak.sh 10000 7    # ten thousand games, under two hours
#
# BANKORA_SOAK_BUILD=build-asan runs it on the sanitized build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
games="${1:-50}"
seed="${2:-1}"
build="${BANKORA_SOAK_BUILD:-build}"
[ -f "$build/CMakeCache.txt" ] || bash scripts/setup.sh
cmake --build "$build" -j2 --target bankora bankora_soak
exec "$build/tests/bankora_soak" "$games" "$seed"
