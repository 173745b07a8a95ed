#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests use. Safe to run again.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # engine
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libharfbuzz-dev libfribidi-dev libfreetype-dev libpugixml-dev libsqlite3-dev zlib1g-dev
  # headless OpenGL through Mesa
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2 libgl1
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev strace
  # asset generation
  libcairo2-dev festival festvox-us-slt-hts espeak-ng sox libsox-fmt-mp3 lame
  # packaging: the .deb and the checks of the desktop entry and the AppStream file
  file desktop-file-utils appstream
  # fuzz targets (tools/fuzz.sh): clang with its libFuzzer and sanitizer runtimes
  clang
  # fonts shipped next to the assets
  fonts-liberation2 fonts-noto-core fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run:"
  echo "sudo apt-get install -y ${missing[*]}"
  exit 1
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
