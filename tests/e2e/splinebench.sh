#!/bin/bash
# Drives the curve synthesiser splinebench under Xvfb with xdotool: the about
# box at the start, a step of channel 1's point-count spinner, hiding and
# showing channel 2, the logarithmic x axis, saving through the file dialog
# into a scratch folder, loading the file again, and the end through the close
# button with the about box once more. Screenshots of each step. $1 is the
# build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare splinebench "${1:-}"
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/splinebench.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
export SCRATCH
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  e2e_start
  E2E_FORM="Brakon Vandor CurveSynth-Demo" E2E_TAG=Splinebench

  wait_for "^Ready: Infos" || fail "no about box at the start"
  sleep 0.5; screenshot s01-about
  click OKButton Infos
  wait_for "^Ready: Brakon Vandor CurveSynth-Demo  \[ \]" || fail "main form not ready"
  sleep 0.5; screenshot s02-start

  # one step up of the point count of channel 1 (the up button at the top right)
  P=$(pos PointSel1); SX=${P% *}; SY=${P#* }
  at $((SX + 26)) $((SY - 5))
  wait_for "^Splinebench: points 1 5" || fail "the spinner did not set 5 points"
  sleep 0.5; screenshot s03-points

  # channel 2 hidden, then shown again
  B0=$(pixels s03-points "#0000FF")
  click Ch2VisBtn; sleep 0.5; screenshot s04-hidden
  B1=$(pixels s04-hidden "#0000FF")
  [ "$B1" -lt "$B0" ] || fail "channel 2 still drawn ($B1 against $B0)"
  click Ch2VisBtn; sleep 0.5

  # logarithmic x axis and back
  click xBtn; sleep 0.5; screenshot s05-xlog
  click xBtn; sleep 0.5

  # save into the scratch folder and load it again
  click SaveBtn
  wait_for "^SaveDialog" || fail "no save dialog"
  sleep 1; screenshot s06-savedialog
  xdotool type --delay 20 "$SCRATCH/curves.cvs"; sleep 0.3; xdotool key Return
  wait_for "^Splinebench: saved" || fail "not saved"
  [ -s "$SCRATCH/curves.cvs" ] || fail "no file saved"
  wait_for "^Caption: Brakon Vandor CurveSynth-Demo  \[curves.cvs\]" || fail "caption without the file name"
  click LoadBtn
  wait_for "^OpenDialog" || fail "no open dialog"
  sleep 1
  xdotool type --delay 20 "$SCRATCH/curves.cvs"; sleep 0.3; xdotool key Return
  wait_for "^Splinebench: loaded" || fail "not loaded"
  [ "$(last loaded 3)" = 5 ] || fail "loaded $(last loaded 3) points of channel 1"
  sleep 0.5; screenshot s07-loaded

  A=$(count "^Ready: Infos")
  click CloseBtn
  wait_count "^Ready: Infos" $((A + 1)) || fail "no about box at the end"
  sleep 0.3; click OKButton Infos
  wait_end "program did not end"
  exit 0
'
RC=$?
echo "trace:"; grep -v "^Pos:" "$OUT/trace.txt" 2>/dev/null
exit $RC
