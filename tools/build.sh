#!/usr/bin/env bash
# Configures and builds the project into build/ (or $VANDOR_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANDOR_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VANDOR_BUILD_TYPE:-RelWithDebInfo} ${VANDOR_CMAKE_ARGS:-}
fi
cmake --build "$build" -j "$(nproc)" "$@"
