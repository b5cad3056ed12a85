#!/usr/bin/env bash
# Sets up, builds and starts a program: vandor_t by default, or the one named.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANDOR_BUILD_DIR:-$root/build}
prog=${1:-vandor_t}
[ $# -gt 0 ] && shift
"$root/tools/setup.sh"
# a program already known is built on its own, so a fault elsewhere does not stop it
if [ -f "$build/build.ninja" ] && tr ';' '\n' < "$build/programs.txt" 2>/dev/null | grep -qx -- "$prog"; then
  "$root/tools/build.sh" --target "$prog"
else
  "$root/tools/build.sh"
fi
progs=$(cat "$build/programs.txt" 2>/dev/null | tr ';' ' ')
if [ -z "$progs" ]; then
  echo "run: no program can be started yet (none has been built)."
  exit 0
fi
if [ ! -x "$build/$prog" ]; then
  echo "run: unknown program '$prog'. Programs that can be started: $progs"
  exit 2
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display; starting $prog under xvfb-run"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/$prog" "$@"
fi
exec "$build/$prog" "$@"
