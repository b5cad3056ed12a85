#!/bin/bash
# Drives the plot viewer penview under Xvfb with xdotool: the about box at the
# start, loading a six-pen plot through the open dialog (caption with the file
# name), a rubber-band zoom with Shift and the left button, "Zoom 1:1" back to
# the whole sheet (the same picture as after loading), the setup dialog
# cancelled, the vector plot, and the end through "Exit" with the about box
# once more. Screenshots of each step. $1 is the build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare penview "${1:-}"
mkdir -p "$OUT/home"
# six squares, one per pen, and a diagonal of pen 6 across the sheet
{
  echo "IN;SP1;PU400,400;PD2000,400;PD2000,2000;PD400,2000;PD400,400;"
  echo "SP2;PU2400,400;PD4000,400;PD4000,2000;PD2400,2000;PD2400,400;"
  echo "SP3;PU4400,400;PD6000,400;PD6000,2000;PD4400,2000;PD4400,400;"
  echo "SP4;PU400,2400;PD2000,2400;PD2000,4000;PD400,4000;PD400,2400;"
  echo "SP5;PU2400,2400;PD4000,2400;PD4000,4000;PD2400,4000;PD2400,2400;"
  echo "SP6;PU4400,2400;PD6000,2400;PD6000,4000;PD4400,4000;PD4400,2400;PD11880,8400;"
} > "$OUT/sample.plt"
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  export HOME="$OUT/home"
  e2e_start
  # the plotter'"'"'s picture alone (the buttons under the mouse change their look)
  plotshot() { read PX PY < <(pos Plotter1); import -window root "$OUT/$1.png"; convert "$OUT/$1.png" -crop 500x300+$((PX - 250))+$((PY - 150)) rgb:- | md5sum > "$OUT/$1.sum"; }
  wait_for "^Ready: Infos" || fail "no about box at the start"
  wait_for "^Ready: Brakon HPGL-Plotter" || fail "main form not ready"
  sleep 0.5
  click OKButton; sleep 0.5; plotshot p1
  # Load through the open dialog
  click FileBtn
  wait_for "^OpenDialog:" || fail "Load did not open the file dialog"
  sleep 1
  xdotool type --delay 20 "$OUT/sample.plt"; sleep 0.3; xdotool key Return
  wait_for "^Caption: Brakon Penview \[sample.plt\]" || fail "no caption with the file name"
  sleep 0.8; plotshot p2
  same p1 p2 && fail "the plot was not drawn"
  # rubber band with Shift + left button over the lower left of the plot
  read PX PY < <(pos Plotter1)
  xdotool mousemove $((PX - 250)) $((PY + 20)); sleep 0.2
  xdotool keydown shift; sleep 0.1
  xdotool mousedown 1; sleep 0.2
  for d in 20 60 100 140; do xdotool mousemove $((PX - 250 + d)) $((PY + 20 + d)); sleep 0.1; done
  xdotool mouseup 1; sleep 0.1
  xdotool keyup shift; sleep 0.8; plotshot p3
  same p2 p3 && fail "the zoom did not change the view"
  click ScreenBtn; sleep 0.8; plotshot p4
  same p2 p4 || fail "Zoom 1:1 did not return to the whole sheet"
  # the setup dialog, cancelled: the picture stays
  click SetupBtn
  wait_for "^Ready: Plot Setup" || fail "Setup did not open its dialog"
  sleep 0.3; shot p5
  click CancelBtn; sleep 0.8; plotshot p6
  same p4 p6 || fail "Cancel changed the picture"
  # the vector plot goes to the printer
  N=$(count "Beep: MessageBeep")
  click PlotBtn
  wait_count "Beep: MessageBeep" $((N + 1)) || fail "Plot did not print"
  # Exit: the about box once more, then the program ends
  N=$(count "^Ready: Infos")
  click ExitBtn
  wait_count "^Ready: Infos" $((N + 1)) || fail "no about box at the end"
  sleep 0.3
  click OKButton
  wait_end "program did not end"
  rm -f "$OUT"/*.sum
  exit 0
'
RC=$?
echo "trace:"; tail -40 "$OUT/trace.txt" 2>/dev/null
exit $RC
