#!/usr/bin/env bash
# Sets up and builds (see setup.sh), then runs the whole test suite. The
# exit status is CTest's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ctest --test-dir build --output-on-failure --parallel 2
