#!/bin/bash
# Drives the bar chart levelstrip under Xvfb with xdotool: "Orient" turns the
# bars, "Animate" gives them new values every second (the screen changes from
# one second to the next), "Orient" works while animating, and a second
# "Animate" stops it (the screen stays). Screenshots of each step. $1 is the
# build folder.
set -u
BUILD=${1:?build folder}
PROG="$BUILD/levelstrip"
[ -x "$PROG" ] || { echo "missing $PROG"; exit 1; }
OUT="$BUILD/test-output/levelstrip"
rm -rf "$OUT"
mkdir -p "$OUT"
export OUT PROG
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -u
  export VANDOR_TRACE="$OUT/trace.txt" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
  "$PROG" > "$OUT/stdout.txt" 2>&1 &
  PID=$!
  wait_for() { for i in $(seq 1 100); do grep -q -- "$1" "$OUT/trace.txt" 2>/dev/null && return 0; sleep 0.1; done; echo "timeout waiting for: $1"; return 1; }
  fail() { echo "FAIL: $*"; kill $PID 2>/dev/null; exit 1; }
  pos() { grep "^Pos: $1 " "$OUT/trace.txt" | tail -1 | cut -d" " -f3,4; }
  click() { local P; P=$(pos "$1"); [ -n "$P" ] || fail "no position of $1"; xdotool mousemove $P; sleep 0.2; xdotool click 1; }
  shot() { import -window root "$OUT/$1.png"; convert "$OUT/$1.png" rgb:- | md5sum > "$OUT/$1.sum"; }
  same() { cmp -s "$OUT/$1.sum" "$OUT/$2.sum"; }
  wait_for "^Ready: Brakon Vandor Levelstrip Demo" || fail "program not ready"
  sleep 0.5; shot l1
  click Button1; sleep 0.6; shot l2
  same l1 l2 && fail "Orient did not turn the bars"
  click Button1; sleep 0.6; shot l3
  same l2 l3 && fail "a second Orient did not turn the bars back"
  click Button2; sleep 1.6; shot l4
  sleep 1.2; shot l5
  same l4 l5 && fail "the animation did not change the bars"
  click Button1; sleep 0.3; shot l6
  same l5 l6 && fail "Orient did not work while animating"
  click Button2; sleep 0.3; shot l7
  sleep 1.5; shot l8
  same l7 l8 || fail "a second Animate did not stop the animation"
  kill -0 $PID 2>/dev/null || fail "program ended by itself"
  kill $PID; wait $PID 2>/dev/null
  rm -f "$OUT"/*.sum
  exit 0
'
RC=$?
echo "trace:"; cat "$OUT/trace.txt" 2>/dev/null
exit $RC
