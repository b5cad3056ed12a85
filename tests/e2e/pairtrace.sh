#!/bin/bash
# Drives the x/y recorder pairtrace under Xvfb with xdotool: the about box at
# the start, the four fill buttons (the curves drawn), hiding and showing
# channel 1, the logarithmic x axis, saving through the file dialog into a
# scratch folder, loading the file again, and the end through the close
# button with the about box once more. Screenshots of each step. $1 is the
# build folder.
set -u
BUILD=${1:?build folder}
BUILD=$(cd "$BUILD" && pwd)
PROG="$BUILD/pairtrace"
[ -x "$PROG" ] || { echo "missing $PROG"; exit 1; }
OUT="$BUILD/test-output/pairtrace"
rm -rf "$OUT"
mkdir -p "$OUT"
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/pairtrace.XXXXXX")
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
  pos() { awk -v n="$1" -v f="Ready: ${2:-Brakon Vandor xyGraph-Demo}" '"'"'
      /^Pos: /{ b[$2] = $3 " " $4; next }
      /^Ready: /{ if (index($0, f) == 1 && (n in b)) r = b[n]; delete b }
      END { print r }'"'"' "$OUT/trace.txt"; }
  at() { xdotool mousemove $1 $2; sleep 0.2; xdotool click 1; }
  click() { local P; P=$(pos "$1" "${2:-}"); [ -n "$P" ] || fail "no position of $1"; at $P; }
  shot() { import -window root "$OUT/$1.png"; }
  # pixels of one colour on the screen
  pixels() { convert "$OUT/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:int(mean*w*h)]" info:; }
  last() { grep "^Pairtrace: $1" "$OUT/trace.txt" | tail -1 | cut -d" " -f$2; }

  wait_for "^Ready: Infos" || fail "no about box at the start"
  sleep 0.5; shot p01-about
  click OKButton Infos
  wait_for "^Ready: Brakon Vandor xyGraph-Demo  \[ \]" || fail "main form not ready"
  sleep 0.5; shot p02-start
  R0=$(pixels p02-start "#FF0000")

  for c in 1 2 3 4; do
    click Ch${c}FillBtn
    wait_for "^Pairtrace: filled $c" || fail "channel $c not filled"
  done
  [ "$(last "filled 1" 4)" = 318 ] || fail "channel 1 has $(last "filled 1" 4) points"
  [ "$(last "filled 2" 4)" = 101 ] || fail "channel 2 has $(last "filled 2" 4) points"
  sleep 0.5; shot p03-filled
  R1=$(pixels p03-filled "#FF0000")
  [ "$R1" -gt $((R0 + 50)) ] || fail "no red curve drawn ($R1 against $R0)"
  [ "$(pixels p03-filled "#FF00FF")" -gt 50 ] || fail "no fuchsia curve drawn"

  # channel 1 hidden, then shown again
  click Ch1VisBtn; sleep 0.5; shot p04-hidden
  R2=$(pixels p04-hidden "#FF0000")
  [ "$R2" -lt $((R1 - 50)) ] || fail "channel 1 still drawn ($R2 against $R1)"
  click Ch1VisBtn; sleep 0.5

  # logarithmic x axis and back
  click xBtn; sleep 0.5; shot p05-xlog
  click xBtn; sleep 0.5

  # save into the scratch folder and load it again
  click SaveBtn
  wait_for "^SaveDialog" || fail "no save dialog"
  sleep 1; shot p06-savedialog
  xdotool type --delay 20 "$SCRATCH/curves.xyg"; sleep 0.3; xdotool key Return
  wait_for "^Pairtrace: saved" || fail "not saved"
  [ -s "$SCRATCH/curves.xyg" ] || fail "no file saved"
  wait_for "^Caption: Brakon Vandor xyGraph-Demo  \[curves.xyg\]" || fail "caption without the file name"
  click LoadBtn
  wait_for "^OpenDialog" || fail "no open dialog"
  sleep 1
  xdotool type --delay 20 "$SCRATCH/curves.xyg"; sleep 0.3; xdotool key Return
  wait_for "^Pairtrace: loaded" || fail "not loaded"
  [ "$(last loaded 3)" = 318 ] || fail "loaded $(last loaded 3) points of channel 1"
  sleep 0.5; shot p07-loaded
  [ "$(pixels p07-loaded "#FF0000")" -gt $((R0 + 50)) ] || fail "no red curve after loading"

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
