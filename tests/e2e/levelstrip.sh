#!/bin/bash
# Drives the bar chart levelstrip under Xvfb with xdotool: "Orient" turns the
# bars, "Animate" gives them new values every second (the screen changes from
# one second to the next), "Orient" works while animating, and a second
# "Animate" stops it (the screen stays). Screenshots of each step. $1 is the
# build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare levelstrip "${1:-}"
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  e2e_start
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
