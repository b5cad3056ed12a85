#!/bin/bash
# Clicks the custom control of e2e_click twice under Xvfb and checks the trace
# and that the screen changed. $1 is the build folder.
set -u
BUILD=${1:?build folder}
PROG="$BUILD/e2e_click"
[ -x "$PROG" ] || { echo "missing $PROG"; exit 1; }
OUT="$BUILD/test-output/e2e_click"
rm -rf "$OUT"
mkdir -p "$OUT"
export OUT PROG
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -u
  export VANDOR_TRACE="$OUT/trace.txt" E2E_SHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
  "$PROG" > "$OUT/stdout.txt" 2>&1 &
  PID=$!
  wait_for() { for i in $(seq 1 100); do grep -q "$1" "$OUT/trace.txt" 2>/dev/null && return 0; sleep 0.1; done; echo "timeout waiting for: $1"; return 1; }
  fail() { echo "FAIL: $*"; cat "$OUT/trace.txt" 2>/dev/null; kill $PID 2>/dev/null; exit 1; }
  wait_for "^Ready: E2E Click" || fail "program not ready"
  WID=$(xdotool search --name "^E2E Click$" | head -1)
  [ -n "$WID" ] || fail "window not found"
  xwd -root -silent > "$OUT/before.xwd"
  # the pad lies at (10,10) in the client; click at (40,50) of the pad
  xdotool mousemove --window "$WID" 50 60 click 1
  wait_for "^Caption: Clicks: 1 at 40,50" || fail "first click not seen"
  sleep 0.3
  xwd -root -silent > "$OUT/after.xwd"
  cmp -s "$OUT/before.xwd" "$OUT/after.xwd" && fail "the screen did not change after the click"
  grep -q "^Beep: MessageBeep 0x0" "$OUT/trace.txt" || fail "no beep traced"
  xdotool mousemove --window "$WID" 160 110 click 1
  wait_for "^Caption: Clicks: 2 at 150,100" || fail "second click not seen"
  for i in $(seq 1 50); do kill -0 $PID 2>/dev/null || break; sleep 0.1; done
  kill -0 $PID 2>/dev/null && fail "program did not end after closing its main form"
  wait $PID || fail "program exit code $?"
  grep -q "^File: .*shot2.png" "$OUT/trace.txt" || fail "no screenshot after the second click"
  exit 0
'
RC=$?
echo "trace:"; cat "$OUT/trace.txt" 2>/dev/null
exit $RC
