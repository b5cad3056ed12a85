#!/usr/bin/env bash
# VandorC3 used by another program: installs the built tree into a scratch
# folder, checks what is installed (headers, the library and its soname, the
# CMake package, the pkg-config file), builds examples/meter_knob against the
# installed CMake package and once more with pkg-config, and runs both
# offscreen, each checking a pixel of the meter's pointer.
#   example.sh <source dir> <build dir> <C++ compiler> [compiler launcher]
set -euo pipefail
src=$1 build=$2 cxx=$3 launcher=${4:-}
out=$build/test-output/install
rm -rf "$out"
mkdir -p "$out"
prefix=$out/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$out/install.log"

test -f "$prefix/include/VandorC3/Instrund.h" || fail "no Instrund.h under include/VandorC3"
test -f "$prefix/include/VandorC3/Forms.h" || fail "no platform header under include/VandorC3"
lib=$(find "$prefix" -name 'libVandorC3.so.*.*' -type f | head -n 1)
test -n "$lib" || fail "no versioned libVandorC3.so"
libdir=$(dirname "$lib")
test -L "$libdir/libVandorC3.so" || fail "no libVandorC3.so link"
soname=$(objdump -p "$lib" | awk '/SONAME/ {print $2}')
[ "$soname" = "libVandorC3.so.3" ] || fail "soname is '$soname'"
test -f "$libdir/cmake/VandorC3/VandorC3Config.cmake" || fail "no CMake package"
export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion VandorC3)" = "3.0" ] || fail "pkg-config does not know VandorC3 3.0"
echo "installed: $lib ($soname)"

export QT_QPA_PLATFORM=offscreen
# the CMake package, from a folder of its own
cmake -S "$src/examples/meter_knob" -B "$out/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_CXX_COMPILER="$cxx" ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher} > "$out/configure.log" \
  || { cat "$out/configure.log"; fail "configuring the example"; }
cmake --build "$out/cmake-build" > "$out/build.log" || { cat "$out/build.log"; fail "building the example"; }
ldd "$out/cmake-build/meter_knob" | grep -q "$libdir/libVandorC3.so.3" || fail "not linked to the installed library"
"$out/cmake-build/meter_knob" --check 7.5 || fail "the pointer pixel (CMake package build)"

# pkg-config
$launcher "$cxx" -std=c++20 -O0 "$src/examples/meter_knob/main.cpp" -o "$out/meter_knob_pc" \
  $(pkg-config --cflags --libs VandorC3) -Wl,-rpath,"$libdir" || fail "building with pkg-config"
"$out/meter_knob_pc" --check 2.5 || fail "the pointer pixel (pkg-config build)"
echo "ok"
