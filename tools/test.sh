#!/usr/bin/env bash
# Sets up, builds and runs every test. Where a fuzzing build exists
# (build-fuzz/, made by tools/fuzz.sh), each fuzz target then runs for ten
# seconds on its seeds as well.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANDOR_BUILD_DIR:-$root/build}
"$root/tools/setup.sh"
"$root/tools/build.sh"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
if [ -f "${VANDOR_FUZZ_DIR:-$root/build-fuzz}/build.ninja" ] && command -v clang++ > /dev/null; then
  VANDOR_FUZZ_SECONDS=${VANDOR_FUZZ_SECONDS:-10} "$root/tools/fuzz.sh"
fi
