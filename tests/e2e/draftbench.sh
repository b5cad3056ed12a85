#!/bin/bash
# Drives the CAD program draftbench under Xvfb with xdotool: the about box at
# the start, a line drawn with the line tool (left button sets the start, the
# rubber band follows the mouse, the right button ends the tool), the
# "Refrs" repaint that draws the same picture from the command list, "Flush"
# that empties the drawing, and the end through File, Exit with the
# about box once more. Screenshots of each step. $1 is the build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare draftbench "${1:-}"
mkdir -p "$OUT/home"
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  export HOME="$OUT/home"
  e2e_start
  # the drawing window alone (the buttons under the mouse change their look)
  drawshot() { read PX PY < <(pos DrawWin); import -window root "$OUT/$1.png"; convert "$OUT/$1.png" -crop 400x300+$((PX - 200))+$((PY - 150)) rgb:- | md5sum > "$OUT/$1.sum"; }
  wait_for "^Ready: Brakon Vandor Draftbench" || fail "main form not ready"
  wait_for "^Ready: Infos" || fail "no about box at the start"
  sleep 0.5
  click OKButton; sleep 0.5; drawshot d1
  click LineBtn; sleep 0.3
  read PX PY < <(pos DrawWin)
  xdotool mousemove $((PX - 150)) $((PY - 100)); sleep 0.2
  xdotool click 1; sleep 0.2
  for d in 30 80 130 180; do xdotool mousemove $((PX - 150 + d)) $((PY - 100 + d / 2)); sleep 0.1; done
  xdotool click 3; sleep 0.5
  xdotool mousemove $((PX + 300)) $((PY + 300)); sleep 0.3; drawshot d2
  same d1 d2 && fail "the line was not drawn"
  click ClearBtn; sleep 0.3
  xdotool mousemove $((PX + 300)) $((PY + 300)); sleep 0.5; drawshot d3
  same d2 d3 || fail "the repaint changed the drawing"
  click FlushBtn; sleep 0.3
  xdotool mousemove $((PX + 300)) $((PY + 300)); sleep 0.5; drawshot d4
  same d1 d4 || fail "Flush did not empty the drawing"
  N=$(count "^Ready: Infos")
  # File > Exit through the menu bar above the attribute bar
  read BX BY < <(pos Panel2)
  xdotool mousemove $((BX - 385)) $((BY - 28)); sleep 0.3
  xdotool click 1; sleep 0.5; shot menu
  xdotool key e; sleep 0.3
  wait_count "^Ready: Infos" $((N + 1)) || fail "no about box at the end"
  sleep 0.3; click OKButton
  wait_end "program did not end"
  rm -f "$OUT"/*.sum
  exit 0
'
RC=$?
echo "trace:"; tail -40 "$OUT/trace.txt" 2>/dev/null
exit $RC
