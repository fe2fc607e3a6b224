#!/usr/bin/env bash
# Two copies of the program play long series of games in one shared data
# directory while copies are killed outright (SIGKILL) at random moments and
# started again: KILLS kills (default 40), SEED (default 1) picks the games
# and the moments. Checks throughout that both score files stay whole and
# lose no row, and at the end that no file is left over (see
# tests/soak/kill_soak_main.cpp).
#
#   bash scripts/soak-kill.sh            # 40 kills, about a minute once built
#   bash scripts/soak-kill.sh 2000 7     # a long run
#
# BANKORA_SOAK_BUILD=build-asan runs it on the sanitized build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-40}"
seed="${2:-1}"
build="${BANKORA_SOAK_BUILD:-build}"
[ -f "$build/CMakeCache.txt" ] || bash scripts/setup.sh
cmake --build "$build" -j2 --target bankora bankora_kill_soak
exec "$build/tests/bankora_kill_soak" "$kills" "$seed"
