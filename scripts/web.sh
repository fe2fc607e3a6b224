#!/usr/bin/env bash
# Builds the game as a static web page into build-web/ with Debian's
# Emscripten: index.html, page.js, bankora.js, bankora.wasm and bankora.data
# (the data directory). Any static web host can serve that directory as it is.
#
#   bash scripts/web.sh            install what is missing, build
#   bash scripts/web.sh --serve    build, then serve it on http://127.0.0.1:8320/
#
# The data directory comes from the desktop build (build/bankora/), which is
# built first when it is not there yet.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-web"
serve=0
port="${BANKORA_WEB_PORT:-8320}"
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    *) echo "usage: bash scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done

# Packages: the project's list (which holds emscripten and libstb-dev).
if ! command -v emcc >/dev/null 2>&1 || [ ! -f /usr/include/stb/stb_truetype.h ] ||
   [ ! -f /usr/include/SDL/SDL_mixer.h ]; then
  bash scripts/setup.sh
fi

# The data directory, from the desktop build.
if [ ! -f build/bankora/ArialBold.ttf ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j2 --target assets
fi

# Emscripten under Debian: its node needs the system's modules, and its own
# cache is read-only, so a writable copy lives in build-web/ (nothing is
# fetched: the build uses none of Emscripten's ports).
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$out/cache"
if [ ! -f "$out/cache/sysroot_install.stamp" ]; then
  cp -r /usr/share/emscripten/cache/. "$out/cache/"
fi
export EM_CACHE="$out/cache"

# The game's SDL 1.2 interfaces (headers only: the browser back end provides
# the functions) and the stb decoders, apart from the system's other headers.
include="$out/include"
mkdir -p "$include/SDL" "$include/stb"
cp -u /usr/include/SDL/*.h "$include/SDL/"
cp -u /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h \
      /usr/include/stb/stb_truetype.h /usr/include/stb/stb_vorbis.h "$include/stb/"

mkdir -p "$out/data"
rm -rf "$out/data/bankora"
cp -r build/bankora "$out/data/bankora"
rm -f "$out/data/bankora/"*.dat "$out/data/bankora/"*.tmp 2>/dev/null || true

emcmake cmake -S web -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DBANKORA_WEB_INCLUDE="$include" -DBANKORA_WEB_DATA="$out/data/bankora" >/dev/null
cmake --build "$out/cmake" -j2
cp "$out/cmake/bankora.js" "$out/cmake/bankora.wasm" "$out/cmake/bankora.data" "$out/"
cp web/index.html web/page.js "$out/"

size=$(du -cb "$out/index.html" "$out/page.js" "$out/bankora.js" "$out/bankora.wasm" \
       "$out/bankora.data" | tail -1 | cut -f1)
echo "web: build-web/ is ready ($((size / 1024)) KiB to download)"

if [ "$serve" -eq 1 ]; then
  echo "web: serving http://127.0.0.1:${port}/ (Ctrl-C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
fi
