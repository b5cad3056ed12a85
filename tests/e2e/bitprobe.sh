#!/bin/bash
# Drives the logic analyzer bitprobe under Xvfb with xdotool: the about box at
# the start with its help memo, the random fill of the data dialog, the
# graph/text switch, the setup dialog, a print that is declined, and the end
# through "Ende" with the about box once more. Screenshots of each step. $1 is
# the build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare bitprobe "${1:-}"
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  e2e_start
  # the about box comes up at the first paint of the main form
  wait_for "^Ready: Infos" || fail "no about box at the start"
  wait_for "^Ready: Brakon Logic Analyzer Demo" || fail "main form not ready"
  sleep 1; shot b1
  click BitBtn1; sleep 0.4; shot b2
  same b1 b2 && fail "the help button did not show the help text"
  click OKButton; sleep 0.5
  # the data dialog: random fill
  click ScanBtn
  wait_for "^Ready: Data simulate" || fail "Scan did not open the data dialog"
  click RandomBtn
  wait_for "^Caption: Brakon Logic Analyzer Demo \[random\]" || fail "random fill"
  # the data dialog stays after the random fill; Cancel closes it
  sleep 0.3; shot b3
  click BitBtn1; sleep 0.5; shot b3
  click TextGraphBtn; sleep 0.5; shot b4
  same b3 b4 && fail "Graph/Text did not switch the display"
  click TextGraphBtn; sleep 0.3
  click SetupBtn
  wait_for "^Ready: Brakon Demo-Logic-Analyzer Setup" || fail "SetUp did not open the setup dialog"
  sleep 0.2; shot b5
  click CancelBtn; sleep 0.4
  # printing asks first; No prints nothing
  click PrintBtn
  wait_for "HardCopy drucken ?" || fail "no confirmation before printing"
  sleep 0.3; shot b6
  xdotool key Escape; sleep 0.5
  [ "$(count "^Print: BeginDoc")" -eq 0 ] || fail "printed after No"
  # Ende: the about box once more, then the program ends
  N=$(count "^Ready: Infos")
  click CloseBtn
  wait_count "^Ready: Infos" $((N + 1)) || fail "no about box at the end"
  click OKButton
  wait_end "program did not end"
  rm -f "$OUT"/*.sum
  exit 0
'
RC=$?
echo "trace:"; cat "$OUT/trace.txt" 2>/dev/null
exit $RC
