#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run the game.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libjpeg62-turbo-dev libvorbis-dev libogg-dev zlib1g-dev libpng-dev
  libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev libpixman-1-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool openbox
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: not root and no sudo; install these first: ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
