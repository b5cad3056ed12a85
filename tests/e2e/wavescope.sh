#!/bin/bash
# Drives the oscilloscope wavescope under Xvfb with xdotool: the about box at
# the start, the trigger (one buffer of four signals drawn), switching channel
# 2 off and on, saving through the file dialog into a scratch folder, loading
# the file again, and the end through the close button with the about box
# once more. Screenshots of each step. $1 is the build folder.
set -u
BUILD=${1:?build folder}
BUILD=$(cd "$BUILD" && pwd)
PROG="$BUILD/wavescope"
[ -x "$PROG" ] || { echo "missing $PROG"; exit 1; }
OUT="$BUILD/test-output/wavescope"
rm -rf "$OUT"
mkdir -p "$OUT"
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/wavescope.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
export OUT PROG SCRATCH
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -u
  export VANDOR_TRACE="$OUT/trace.txt" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
  "$PROG" > "$OUT/stdout.txt" 2>&1 &
  PID=$!
  wait_for() { local n=${2:-100}; for i in $(seq 1 $n); do grep -q -- "$1" "$OUT/trace.txt" 2>/dev/null && return 0; sleep 0.1; done; echo "timeout waiting for: $1"; return 1; }
  count() { grep -c -- "$1" "$OUT/trace.txt" 2>/dev/null; }
  wait_count() { local n=${3:-100}; for i in $(seq 1 $n); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done; echo "timeout waiting for $2 x: $1"; return 1; }
  fail() { echo "FAIL: $*"; kill $PID 2>/dev/null; exit 1; }
  pos() { awk -v n="$1" -v f="Ready: ${2:-Brakon Vandor Oscillo-Demo}" '"'"'
      /^Pos: /{ b[$2] = $3 " " $4; next }
      /^Ready: /{ if (index($0, f) == 1 && (n in b)) r = b[n]; delete b }
      END { print r }'"'"' "$OUT/trace.txt"; }
  at() { xdotool mousemove $1 $2; sleep 0.2; xdotool click 1; }
  click() { local P; P=$(pos "$1" "${2:-}"); [ -n "$P" ] || fail "no position of $1"; at $P; }
  shot() { import -window root "$OUT/$1.png"; }
  # pixels of one colour on the screen
  pixels() { convert "$OUT/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:int(mean*w*h)]" info:; }
  last() { grep "^Wavescope: $1" "$OUT/trace.txt" | tail -1 | cut -d" " -f$2; }

  wait_for "^Ready: Infos" || fail "no about box at the start"
  sleep 0.5; shot p01-about
  click OKButton Infos
  wait_for "^Ready: Brakon Vandor Oscillo-Demo  \[ \]" || fail "main form not ready"
  sleep 0.5; shot p02-start
  R0=$(pixels p02-start "#FFFF00")

  click Trigger
  wait_for "^Wavescope: triggered" || fail "the trigger did not fill the buffer"
  [ "$(last triggered 3)" = 2000 ] || fail "$(last triggered 3) samples after the trigger"
  sleep 0.5; shot p03-triggered
  R1=$(pixels p03-triggered "#FFFF00")
  [ "$R1" -gt $((R0 + 50)) ] || fail "no yellow trace drawn ($R1 against $R0)"
  A1=$(pixels p03-triggered "#00FFFF")
  [ "$A1" -gt 50 ] || fail "no aqua trace drawn"

  # channel 2 off, then on again
  click Chan2Off; sleep 0.5; shot p04-off
  A2=$(pixels p04-off "#00FFFF")
  [ "$A2" -lt $((A1 - 50)) ] || fail "channel 2 still drawn ($A2 against $A1)"
  click Chan2Off; sleep 0.5

  # save into the scratch folder and load it again
  click SaveBtn
  wait_for "^SaveDialog" || fail "no save dialog"
  sleep 1; shot p06-savedialog
  xdotool type --delay 20 "$SCRATCH/scope.osc"; sleep 0.3; xdotool key Return
  wait_for "^Wavescope: saved" || fail "not saved"
  [ -s "$SCRATCH/scope.osc" ] || fail "no file saved"
  wait_for "^Caption: Brakon Vandor Oscillo-Demo  \[scope.osc\]" || fail "caption without the file name"
  click LoadBtn
  wait_for "^OpenDialog" || fail "no open dialog"
  sleep 1
  xdotool type --delay 20 "$SCRATCH/scope.osc"; sleep 0.3; xdotool key Return
  wait_for "^Wavescope: loaded" || fail "not loaded"
  [ "$(last loaded 3)" = 2000 ] || fail "loaded $(last loaded 3) samples"
  sleep 0.5; shot p07-loaded
  [ "$(pixels p07-loaded "#FFFF00")" -gt $((R0 + 50)) ] || fail "no trace after loading"

  A=$(count "^Ready: Infos")
  click CloseBtn
  wait_count "^Ready: Infos" $((A + 1)) || fail "no about box at the end"
  sleep 0.3; click OKButton Infos
  for i in $(seq 1 50); do kill -0 $PID 2>/dev/null || break; sleep 0.1; done
  kill -0 $PID 2>/dev/null && fail "program did not end"
  wait $PID || fail "program exit code $?"
  exit 0
'
RC=$?
echo "trace:"; grep -v "^Pos:" "$OUT/trace.txt" 2>/dev/null
exit $RC
