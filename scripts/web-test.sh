#!/usr/bin/env bash
# The browser build's test (see web/test/web-test.mjs): builds the page
# (scripts/web.sh) and the desktop program, then in headless Chromium plays
# docs/screenshots/tour.txt (a whole game) on the virtual clock and compares
# its trace and pictures with the desktop program's, reloads the page to
# find the saved high score, and loads the page LOADS times (default 50).
#
#   bash scripts/web-test.sh [LOADS]
#
# playwright-core comes from the npm registry into build-web/test-tools/; it
# drives the system's Chromium and downloads no browser. Results and
# pictures are left in build-web/test-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
loads="${1:-50}"

bash scripts/web.sh
if [ ! -x build/bin/bankora ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j2 --target bankora
fi

tools="$root/build-web/test-tools"
version=$(sed -n 's/.*"playwright-core": *"\([^"]*\)".*/\1/p' web/test/package.json)
if [ ! -f "$tools/node_modules/playwright-core/package.json" ] ||
   ! grep -q "\"version\": \"$version\"" "$tools/node_modules/playwright-core/package.json"; then
  mkdir -p "$tools"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --package-lock=false \
    --prefix "$tools" "playwright-core@$version"
fi

results="$root/build-web/test-results"
rm -rf "$results"
mkdir -p "$results"
# Settings: music, effects and speech on, US game, intro skipped, full volume
# (as the README's pictures are taken).
printf '\0\0\0\0\0\0\0\0\1\1\1\1\1\12\1\0' > "$results/settings.dat"
head -c 240 /dev/zero >> "$results/settings.dat"

cp web/test/web-test.mjs "$tools/"
NODE_PATH="$tools/node_modules" exec node "$tools/web-test.mjs" "$root/build-web" "$root/build/bin/bankora" \
  "$root/build/bankora" "$root/docs/screenshots/tour.txt" "$results/settings.dat" "$results" "$loads"
