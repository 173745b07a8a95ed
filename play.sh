#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (the headless demo without a display).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo into build/demo"
  exec ./build/velmora --demo build/demo "$@"
fi
exec ./build/velmora "$@"
