#!/usr/bin/env bash
# Gets a fresh Debian 12 machine ready and builds everything into build/:
# installs the Debian packages listed in scripts/debian-packages.txt that are
# missing (as root; nothing is installed when all are there), then configures
# and builds the program, the tests and the data directory build/bankora/.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r line; do
  package="${line%%#*}"
  package="${package//[[:space:]]/}"
  [ -n "$package" ] || continue
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done < scripts/debian-packages.txt

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: these Debian packages are missing: ${missing[*]}; run this as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2
