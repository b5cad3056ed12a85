#!/bin/bash
# Drives the alarm clock zeziro under Xvfb with xdotool: a double click on the
# clock opens the alarm dialog with the current time, "Alarm On" and Ok arm the
# alarm for this very minute, the alarm rings (its beeps are traced), a double
# click switches it off. Screenshots of each step. $1 is the build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare zeziro "${1:-}"
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  e2e_start
  shot() { screenshot "$1" && echo "File: $OUT/$1.png" >> "$OUT/shots.txt"; }
  wait_for "^Ready: Brakon Zeziro" || fail "program not ready"
  sleep 1.2; shot zeziro1
  P=$(pos Zeziro1); [ -n "$P" ] || fail "no position of the clock"
  # the alarm is set to the minute the dialog shows: keep clear of a minute change
  while [ "$(date +%S | sed "s/^0//")" -ge 52 ]; do sleep 1; done
  xdotool mousemove $P; sleep 0.2; xdotool click --repeat 2 --delay 80 1
  wait_for "^Ready: Alarm Setup" || fail "the double click did not open the alarm dialog"
  sleep 0.3; shot zeziro2
  P=$(pos CheckBox1); [ -n "$P" ] || fail "no position of the check box"
  xdotool mousemove $P; sleep 0.2; xdotool click 1; sleep 0.2
  P=$(pos Ok); xdotool mousemove $P; sleep 0.2; xdotool click 1
  # armed for the current minute: the clock rings within a second or two
  for i in $(seq 1 40); do [ "$(count "^Beep: MessageBeep")" -ge 1 ] && break; sleep 0.1; done
  [ "$(count "^Beep: MessageBeep")" -ge 1 ] || fail "the alarm did not ring"
  sleep 0.5; shot zeziro3
  N=$(count "^Ready: Alarm Setup")
  P=$(pos Zeziro1); xdotool mousemove $P; sleep 0.2; xdotool click --repeat 2 --delay 80 1
  sleep 1.5
  [ "$(count "^Ready: Alarm Setup")" -eq "$N" ] || fail "the double click on a ringing clock opened the dialog"
  B=$(count "^Beep: MessageBeep"); sleep 1.5
  [ "$(count "^Beep: MessageBeep")" -eq "$B" ] || fail "the alarm rings on after the double click"
  shot zeziro4
  kill -0 $PID 2>/dev/null || fail "program ended by itself"
  kill $PID; wait $PID 2>/dev/null
  exit 0
'
RC=$?
echo "trace:"; cat "$OUT/trace.txt" 2>/dev/null
exit $RC
