#!/usr/bin/env bash
# Cross-builds the game for ARM into BUILD_DIR (default build-arm): Debian's
# armel port, ARMv5TE with soft floating point, the nearest Debian port to
# the handheld's processor. It also builds the instruction-counting plugin
# for qemu-arm (bench/qemu_count.c) into BUILD_DIR/qemu_count.so.
#
#   bash scripts/arm-build.sh [BUILD_DIR] [TARGET...]   (default: bankora)
#
# The ARM libraries (SDL 1.2, SDL_image, SDL_ttf, SDL_mixer, libpng and all
# they load) come from Debian's armel packages, fetched with `apt-get
# download` and unpacked with `dpkg -x` into BUILD_DIR/sysroot: the armel
# -dev packages cannot be installed beside the native ones. The first run
# adds the armel architecture to apt (as root) and fetches its package
# lists; later runs reuse the sysroot. Run the result with
#   qemu-arm -L BUILD_DIR/sysroot BUILD_DIR/bin/bankora ...
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-arm}
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(bankora)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The cross compiler and the emulator.
missing=()
for tool in arm-linux-gnueabi-gcc:gcc-arm-linux-gnueabi arm-linux-gnueabi-g++:g++-arm-linux-gnueabi \
  qemu-arm:qemu-user; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "arm-build: installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive as_root flock /tmp/apt.lock apt-get install -y "${missing[@]}"
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
sysroot="$out/sysroot"

# The runtime packages the game loads, with everything they depend on, and
# the headers and link files of the libraries it is built against.
runtime=(libsdl1.2debian libsdl-image1.2 libsdl-ttf2.0-0 libsdl-mixer1.2 libpng16-16 libstdc++6
  libgcc-s1 libc6)
headers=(libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libpng-dev
  zlib1g-dev libvorbis-dev libogg-dev)

# The dependencies of armel packages, the first of each list of
# alternatives that is a real armel package (architecture-independent data
# such as sound fonts is not needed to run).
direct_dependencies() {
  apt-cache depends --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances "${@/%/:armel}" | awk '
    function finish(   i) {
      for (i = 1; i <= n; i++) if (c[i] ~ /:armel$/ && c[i] !~ /^</) { sub(/:armel$/, "", c[i]); print c[i]; break }
      n = 0
    }
    /^[^ ]/ { if (closed) finish(); closed = 0; n = 0; next }
    /^ \|(Pre)?Depends: / { if (closed) finish(); closed = 0; c[++n] = $2; next }
    /^  (Pre)?Depends: / { if (closed) finish(); closed = 1; c[++n] = $2; next }
    /^    / { c[++n] = $1; next }
    END { if (closed) finish() }'
}

# The sysroot is made again when the lists change.
wanted="${runtime[*]} ${headers[*]}"
if [ "$(cat "$sysroot/.complete" 2>/dev/null)" != "$wanted" ]; then
  if ! dpkg --print-foreign-architectures | grep -qx armel; then
    echo "arm-build: adding the armel architecture to apt" >&2
    as_root flock /tmp/apt.lock dpkg --add-architecture armel
    as_root flock /tmp/apt.lock apt-get update
  elif ! apt-cache show libsdl1.2debian:armel >/dev/null 2>&1; then
    as_root flock /tmp/apt.lock apt-get update
  fi
  # apt's lists must not change while they are read.
  exec 9>/tmp/apt.lock
  flock 9
  # Breadth first, one query per level of dependencies.
  declare -A seen=()
  level=("${runtime[@]}")
  while [ "${#level[@]}" -gt 0 ]; do
    for package in "${level[@]}"; do seen[$package]=1; done
    mapfile -t found < <(direct_dependencies "${level[@]}" | sort -u)
    level=()
    for package in "${found[@]}"; do [ -n "${seen[$package]:-}" ] || level+=("$package"); done
  done
  packages=("${!seen[@]}" "${headers[@]}")
  echo "arm-build: fetching ${#packages[@]} armel packages" >&2
  mkdir -p "$out/debs"
  # (as root, apt would rather fetch as its own user, who cannot write here)
  (cd "$out/debs" && apt-get download -q -o APT::Sandbox::User="$(id -un)" \
    "${packages[@]/%/:armel}" >/dev/null)
  flock -u 9
  rm -rf "$sysroot"
  mkdir -p "$sysroot"
  for deb in "$out"/debs/*.deb; do dpkg -x "$deb" "$sysroot"; done
  # Links that point at absolute paths would leave the sysroot.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
  done
  echo "$wanted" >"$sysroot/.complete"
fi

multiarch=arm-linux-gnueabi
if [ ! -f "$out/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  PKG_CONFIG_SYSROOT_DIR="$sysroot" \
    PKG_CONFIG_LIBDIR="$sysroot/usr/lib/$multiarch/pkgconfig:$sysroot/usr/share/pkgconfig" \
    cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/armel-toolchain.cmake" -DBANKORA_ARM_SYSROOT="$sysroot" \
    -DBANKORA_TESTS=OFF -DBANKORA_ASSETS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    "${launcher[@]}" >/dev/null
fi
cmake --build "$out" -j2 --target "${targets[@]}" >/dev/null

# The counting plugin runs inside the (native) emulator.
plugin_source=bench/qemu_count.c
if [ ! -f "$out/qemu_count.so" ] || [ "$plugin_source" -nt "$out/qemu_count.so" ]; then
  cc -O2 -shared -fPIC -Wall -Wextra -o "$out/qemu_count.so" "$plugin_source"
fi
