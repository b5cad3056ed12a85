#!/bin/bash
# Drives the standard-controls form of stdctrls_form under Xvfb with xdotool:
# typing, tabbing through one tab order (native controls and the library's
# dial), the label's accelerator, the default button, clicks and selections,
# hints, the menu; checks the events in the trace. $1 is the build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare stdctrls_form "${1:-}"
mkdir -p "$OUT/dir/sub1"
touch "$OUT/dir/a.txt" "$OUT/dir/B.TXT" "$OUT/dir/c.bin"
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  export E2E_SHOT_DIR="$OUT" E2E_DIR="$OUT/dir"
  e2e_start
  # a click here goes at once, without the pause for the mouse to settle
  click() { local P; P=$(pos "$1"); [ -n "$P" ] || fail "no position of $1"; xdotool mousemove $P click 1; }
  wait_for "^Ready: E2E Standard Controls" || fail "program not ready"
  WID=$(xdotool search --name "^E2E Standard Controls$" | head -1)
  [ -n "$WID" ] || fail "window not found"
  # typing into the edit; the OnKeyPress handler turns x into X
  click Edit1; sleep 0.2
  xdotool type --delay 40 "abx"
  wait_for "^Event: Edit1 Change abX$" || fail "typing into the edit"
  # one tab order: the dial (a custom-painted library control) follows the name field
  xdotool key Tab
  wait_for "^Event: Edit1 Exit" || fail "OnExit"
  wait_for "^Enter: Dial" || fail "Tab did not reach the dial"
  xdotool key Up
  wait_for "^Event: Dial Key 1" || fail "the dial did not get the key"
  xdotool key Tab
  wait_for "^Enter: Mask1" || fail "Tab from the dial did not reach the mask edit"
  # the label accelerator focuses its FocusControl
  N=$(count "^Enter: Edit1")
  xdotool key alt+n
  wait_count "^Enter: Edit1" $((N + 1)) || fail "Alt+N did not focus the name field"
  # Enter in an edit clicks the default button
  xdotool key Return
  wait_for "^Event: Button1 Click" || fail "Enter did not click the default button"
  click Check1
  wait_for "^Event: Check1 Click 1" || fail "check box"
  # the "&" accelerator of a radio button (the radio group below is clicked by mouse)
  xdotool key alt+b
  wait_for "^Event: Radio2 Click" || fail "radio button accelerator"
  click RGroup2
  wait_for "^Event: RGroup Click 2" || fail "radio group"
  click List1item2
  wait_for "^Event: List1 Click 2" || fail "list box selection"
  click Scroll1right
  wait_for "^Event: Scroll1 Change 1" || fail "scroll bar"
  click Speed1
  wait_for "^Event: Speed1 Click down=1" || fail "speed button group"
  click Speed3
  wait_for "^Event: Speed3 Click down=1" || fail "toggle speed button down"
  click Speed3
  wait_for "^Event: Speed3 Click down=0" || fail "toggle speed button up (AllowAllUp)"
  P=$(pos Hold); xdotool mousemove $P mousedown 1
  wait_for "^Event: Hold Down" || fail "OnMouseDown"
  xdotool mouseup 1
  wait_for "^Event: Hold Up" || fail "OnMouseUp"
  click Combo2; sleep 0.4
  xdotool key Down Return
  wait_for "^Event: Combo2 Change Green" || fail "combo box selection"
  read UX UY <<< "$(pos Up1)"
  xdotool mousemove $UX $((UY - 5)) click 1
  wait_for "^Event: Up1 Click 6" || fail "up-down"
  # hints: the long part reaches Application.Hint, the short part is the tool tip
  click Dial
  wait_for "^Hint: The library dial" || fail "hint of the dial"
  wait_for "^Event: Dial Click" || fail "dial click"
  P=$(pos Speed1); xdotool mousemove $P; sleep 1.5
  wait_for "^Hint: Selects tool 2" || fail "hint of a speed button"
  kill -USR1 $PID
  wait_for "stdctrls1.png" || fail "no tool-tip screenshot"
  # the file list and the folder list
  click Files0
  wait_for "^Event: Files Click a.txt" || fail "file list selection"
  P=$(pos DirsLast); xdotool mousemove $P click --repeat 2 --delay 80 1
  wait_for "^Event: Dirs Change .*/dir/sub1" || fail "folder list double click"
  # the pop-up menu of the dial (right click), chosen by keyboard
  P=$(pos Dial); xdotool mousemove $P click 3; sleep 0.4
  xdotool key Down Return
  wait_for "^Event: Popup Reset" || fail "pop-up menu"
  # the menu: an item of the File menu, the shortcut, the top item that acts on click
  click MenuFile; sleep 0.4
  xdotool key Down Down Return
  wait_for "^Event: MenuChecked Click 0" || fail "menu item"
  click Edit1; sleep 0.2
  xdotool key ctrl+n
  wait_for "^Event: MenuNew Click" || fail "menu shortcut"
  click MenuHelp
  wait_for "^Event: MenuHelp Click" || fail "top menu item"
  wait_for "stdctrls2.png" || fail "no screenshot after the menu"
  wait_for "^Event: Timer1 Tick" || fail "timer"
  # the close button ends the program
  click Close
  wait_end "program did not end after the close button"
  exit 0
'
RC=$?
echo "trace:"; cat "$OUT/trace.txt" 2>/dev/null
exit $RC
