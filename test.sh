#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build,
# once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/bootstrap.sh

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=$werror
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

# The sanitizer build reuses the assets the first build generated, and skips tools and benchmarks.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_WERROR=$werror \
  -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_ASSETS=OFF -DVELMORA_ASSET_DIR="$PWD/build/assets" \
  -DVELMORA_BUILD_TOOLS=OFF -DVELMORA_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
# GCC 12's sanitizer runtime can mistake a dynamic TLS block for an old glibc layout and crash its
# leak tracer at exit ("Tracer caught signal 11") after a test has passed; not watching
# __tls_get_addr avoids that, and the leak check itself stays on.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE nosan)
