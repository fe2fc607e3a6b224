#!/usr/bin/env bash
# Sets up and builds (see setup.sh), then starts the game in a window. Any
# options are passed on to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd build
exec bin/bankora "$@"
