#!/bin/bash
# Drives the x/y recorder pairtrace under Xvfb with xdotool: the about box at
# the start, the four fill buttons (the curves drawn), hiding and showing
# channel 1, the logarithmic x axis, saving through the file dialog into a
# scratch folder, loading the file again, and the end through the close
# button with the about box once more. Screenshots of each step. $1 is the
# build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare pairtrace "${1:-}"
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/pairtrace.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
export SCRATCH
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  e2e_start
  E2E_FORM="Brakon Vandor xyGraph-Demo" E2E_TAG=Pairtrace

  wait_for "^Ready: Infos" || fail "no about box at the start"
  sleep 0.5; screenshot p01-about
  click OKButton Infos
  wait_for "^Ready: Brakon Vandor xyGraph-Demo  \[ \]" || fail "main form not ready"
  sleep 0.5; screenshot p02-start
  R0=$(pixels p02-start "#FF0000")

  for c in 1 2 3 4; do
    click Ch${c}FillBtn
    wait_for "^Pairtrace: filled $c" || fail "channel $c not filled"
  done
  [ "$(last "filled 1" 4)" = 318 ] || fail "channel 1 has $(last "filled 1" 4) points"
  [ "$(last "filled 2" 4)" = 101 ] || fail "channel 2 has $(last "filled 2" 4) points"
  sleep 0.5; screenshot p03-filled
  R1=$(pixels p03-filled "#FF0000")
  [ "$R1" -gt $((R0 + 50)) ] || fail "no red curve drawn ($R1 against $R0)"
  [ "$(pixels p03-filled "#FF00FF")" -gt 50 ] || fail "no fuchsia curve drawn"

  # channel 1 hidden, then shown again
  click Ch1VisBtn; sleep 0.5; screenshot p04-hidden
  R2=$(pixels p04-hidden "#FF0000")
  [ "$R2" -lt $((R1 - 50)) ] || fail "channel 1 still drawn ($R2 against $R1)"
  click Ch1VisBtn; sleep 0.5

  # logarithmic x axis and back
  click xBtn; sleep 0.5; screenshot p05-xlog
  click xBtn; sleep 0.5

  # save into the scratch folder and load it again
  click SaveBtn
  wait_for "^SaveDialog" || fail "no save dialog"
  sleep 1; screenshot p06-savedialog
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
  sleep 0.5; screenshot p07-loaded
  [ "$(pixels p07-loaded "#FF0000")" -gt $((R0 + 50)) ] || fail "no red curve after loading"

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
