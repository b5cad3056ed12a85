#!/bin/bash
# Drives the oscilloscope wavescope under Xvfb with xdotool: the about box at
# the start, the trigger (one buffer of four signals drawn), switching channel
# 2 off and on, saving through the file dialog into a scratch folder, loading
# the file again, and the end through the close button with the about box
# once more. Screenshots of each step. $1 is the build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare wavescope "${1:-}"
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/wavescope.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
export SCRATCH
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  e2e_start
  E2E_FORM="Brakon Vandor Oscillo-Demo" E2E_TAG=Wavescope

  wait_for "^Ready: Infos" || fail "no about box at the start"
  sleep 0.5; screenshot p01-about
  click OKButton Infos
  wait_for "^Ready: Brakon Vandor Oscillo-Demo  \[ \]" || fail "main form not ready"
  sleep 0.5; screenshot p02-start
  R0=$(pixels p02-start "#FFFF00")

  click Trigger
  wait_for "^Wavescope: triggered" || fail "the trigger did not fill the buffer"
  [ "$(last triggered 3)" = 2000 ] || fail "$(last triggered 3) samples after the trigger"
  sleep 0.5; screenshot p03-triggered
  R1=$(pixels p03-triggered "#FFFF00")
  [ "$R1" -gt $((R0 + 50)) ] || fail "no yellow trace drawn ($R1 against $R0)"
  A1=$(pixels p03-triggered "#00FFFF")
  [ "$A1" -gt 50 ] || fail "no aqua trace drawn"

  # channel 2 off, then on again
  click Chan2Off; sleep 0.5; screenshot p04-off
  A2=$(pixels p04-off "#00FFFF")
  [ "$A2" -lt $((A1 - 50)) ] || fail "channel 2 still drawn ($A2 against $A1)"
  click Chan2Off; sleep 0.5

  # save into the scratch folder and load it again
  click SaveBtn
  wait_for "^SaveDialog" || fail "no save dialog"
  sleep 1; screenshot p06-savedialog
  xdotool type --delay 20 "$SCRATCH/scope.osc"; sleep 0.3; xdotool key Return
  wait_for "^Wavescope: saved" || fail "not saved"
  [ -s "$SCRATCH/scope.osc" ] || fail "no file saved"
  wait_for "^Caption: Brakon Vandor Oscillo-Demo  \[scope.osc\]" || fail "caption without the file name"
  click LoadBtn
  wait_for "^OpenDialog" || fail "no open dialog"
  sleep 1
  xdotool type --delay 20 "$SCRATCH/scope.osc"; sleep 0.3; xdotool key Return
  wait_for "^Wavescope: loaded" || fail "not loaded"
  [ "$(last loaded 3)" = 2000 ] || fail "loaded $(last loaded 3) samples"
  sleep 0.5; screenshot p07-loaded
  [ "$(pixels p07-loaded "#FFFF00")" -gt $((R0 + 50)) ] || fail "no trace after loading"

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
