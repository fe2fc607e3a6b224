#!/usr/bin/env bash
# Unpacks the other SDL 1.2 runtime, the one that carries the SDL 1.2 API
# over SDL2 (Debian's libsdl1.2-compat), into a folder of the build, without
# installing it: on Debian 12 its -dev package conflicts with the classic
# libsdl1.2-dev the build uses. The program and the tests built against the
# classic headers then run on it with LD_LIBRARY_PATH.
#
#   bash scripts/compat-runtime.sh [DIR]     # default build/sdl12-compat
#
# Prints the folders to put in LD_LIBRARY_PATH as its last line:
#
#   LD_LIBRARY_PATH=$(bash scripts/compat-runtime.sh | tail -n 1) build/bin/bankora ...
#
# Nothing is downloaded when DIR already holds the unpacked libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build/sdl12-compat}"
packages=(libsdl1.2-compat libsdl2-2.0-0)
libdir="$dir/root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)"
compatdir="$libdir/sdl12-compat"  # where Debian keeps this libSDL-1.2.so.0

if [ ! -e "$compatdir/libSDL-1.2.so.0" ] || [ ! -e "$libdir/libSDL2-2.0.so.0" ]; then
  mkdir -p "$dir/debs"
  download() {
    (cd "$dir/debs" && flock /tmp/apt.lock apt-get -o APT::Sandbox::User=root download "${packages[@]}") >&2
  }
  if ! download; then
    # A fresh machine may not have the package lists yet.
    flock /tmp/apt.lock apt-get update >&2
    download
  fi
  rm -rf "$dir/root"
  for deb in "$dir"/debs/*.deb; do
    dpkg -x "$deb" "$dir/root"
  done
fi

# SDL2's own libraries (X11, Wayland, sound) come with the installed
# libsdl2-2.0-0 (scripts/debian-packages.txt; it conflicts with nothing).
# Any that the machine lacks would make every run fail: name them rather
# than let each test fail on its own.
missing=$(LD_LIBRARY_PATH="$compatdir:$libdir" ldd "$compatdir/libSDL-1.2.so.0" "$libdir/libSDL2-2.0.so.0" |
  sed -n 's/^[[:space:]]*\([^ ]*\) => not found.*/\1/p' | sort -u)
if [ -n "$missing" ]; then
  echo "compat-runtime: libraries not found: $missing" >&2
  exit 1
fi
echo "compat-runtime: $(basename "$(readlink -f "$compatdir/libSDL-1.2.so.0")") over" \
  "$(basename "$(readlink -f "$libdir/libSDL2-2.0.so.0")") in $libdir" >&2
echo "$(readlink -f "$compatdir"):$(readlink -f "$libdir")"
