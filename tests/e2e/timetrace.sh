#!/bin/bash
# Drives the y/t recorder timetrace under Xvfb with xdotool: the about box at
# the start, the 1 ms time base, a recording of several screens, its playback
# to the end, paging back and forward, holding the fast backward and forward
# keys, saving the recording through the file dialog into a scratch folder,
# eject (the traces vanish), loading the file again (the traces come back with
# as many samples as were saved), and the end through the close button with
# the about box once more. Screenshots of each step. $1 is the build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare timetrace "${1:-}"
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/timetrace.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
export SCRATCH
e2e_xvfb '
  set -u
  . "$E2E_LIB"
  e2e_start
  E2E_FORM="Brakon Vandor y/t-Graph Demo" E2E_TAG=Timetrace
  # pixels of channel 3 (fuchsia) on the screen: the traces drawn
  traced() { pixels "$1" "#FF00FF"; }
  # the tape-deck keys: nine of 29 pixels sharing one column, centred on the bar
  key() { local P X Y; P=$(pos RecControl); [ -n "$P" ] || fail "no position of the bar"; X=${P% *}; Y=${P#* }; echo "$((X - 112 + 28 * $1)) $Y"; }
  PLAY=0; PAUSE=1; STOP=2; PGPREV=3; PGNEXT=4; STEPBACK=5; STEPFORW=6; RECORD=7; EJECT=8

  wait_for "^Ready: Infos" || fail "no about box at the start"
  sleep 0.5; shot t01-about
  click OKButton Infos
  wait_for "^Ready: Brakon Vandor y/t-Graph Demo  \[ \]" || fail "main form not ready"
  sleep 0.5; shot t02-start

  # the time base down to 1 ms: three steps of the spinner towards the first row
  P=$(pos TimerSpin); SX=${P% *}; SY=${P#* }
  DOWN="$((SX + 35)) $((SY + 6))"
  at $DOWN; wait_for "^Timetrace: timebase" || fail "the spinner did not change the time base"
  [ "$(last timebase 3)" = 5 ] || { DOWN="$((SX + 35)) $((SY - 6))"; at $DOWN; at $DOWN; }
  at $DOWN; at $DOWN; sleep 0.3
  [ "$(last timebase 3)" = 1 ] || fail "time base not 1 ms: $(last timebase 3)"

  # record some 3 s: more than one screen of 1 s
  at $(key $RECORD)
  wait_for "^Timetrace: record begin" || fail "record did not start"
  wait_for "^Caption: Brakon Vandor y/t-Graph Demo  $" || fail "no caption without file during recording"
  sleep 4; shot t03-recording
  at $(key $RECORD)
  wait_for "^Timetrace: record end" || fail "record did not stop"
  N=$(last "record end" 4)
  [ "$N" -gt 1100 ] || fail "only $N samples recorded (one screen is 1000)"
  sleep 0.3; shot t04-recorded
  [ "$(traced t04-recorded)" -gt 200 ] || fail "no traces after the recording"

  # playback from the start to the end: the loop ends by itself
  at $(key $PLAY)
  wait_for "^Timetrace: play begin" || fail "play did not start"
  sleep 0.5; shot t05-playing
  wait_for "^Timetrace: play end" 300 || fail "play did not end at the recording end"
  sleep 0.3; shot t06-played
  same t05-playing t06-played && fail "the playback drew nothing"

  # paging: back one screen and forward again
  at $(key $PGPREV)
  wait_count "^Timetrace: page" 1 || fail "page back"
  sleep 0.3; shot t07-pageback
  same t06-played t07-pageback && fail "page back did not move the view"
  at $(key $PGNEXT)
  wait_count "^Timetrace: page" 2 || fail "page forward"
  sleep 0.3; shot t08-pageforw
  [ "$(last page 3)" != "$(grep "^Timetrace: page" "$OUT/trace.txt" | head -1 | cut -d" " -f3)" ] || fail "page forward did not move the view"

  # the fast keys run while held and end at the release
  xdotool mousemove $(key $STEPBACK); sleep 0.2; xdotool mousedown 1; sleep 0.6; xdotool mouseup 1
  wait_for "^Timetrace: backward end" || fail "fast backward did not end at the release"
  sleep 0.3; shot t09-back
  same t08-pageforw t09-back && fail "fast backward did not move the view"
  xdotool mousemove $(key $STEPFORW); sleep 0.2; xdotool mousedown 1; sleep 0.6; xdotool mouseup 1
  wait_for "^Timetrace: forward end" || fail "fast forward did not end at the release"
  sleep 0.3; shot t10-forw

  # save into the scratch folder through the file-and-print dialog
  click HelpBtn
  wait_for "^Ready: HardCopy + File Operation" || fail "no file-and-print dialog"
  sleep 0.3; shot t11-fileprint
  click SaveBtn HardCopy
  wait_for "^SaveDialog" || fail "no save dialog"
  sleep 1; shot t12-savedialog
  xdotool type --delay 20 "$SCRATCH/trace.ytg"; sleep 0.3; xdotool key Return
  wait_for "Do you want to create it" || fail "no create prompt"
  sleep 0.5; xdotool key Return
  wait_for "^Timetrace: saved" || fail "not saved"
  S=$(last saved 3)
  [ "$S" = "$N" ] || fail "saved $S samples of $N"
  [ -s "$SCRATCH/trace.ytg" ] || fail "no file saved"
  head -c 8 "$SCRATCH/trace.ytg" | tail -c 7 | grep -q "^ytGraph" || fail "the file has no ytGraph header"
  wait_for "^Caption: Brakon Vandor y/t-Graph Demo  \[trace.ytg\]" || fail "caption without the file name"

  # eject: the recording is gone
  sleep 0.3
  at $(key $EJECT)
  wait_for "^Timetrace: eject 0" || fail "eject did not empty the recording"
  sleep 0.5; shot t13-ejected
  E=$(traced t13-ejected)

  # load the file again: the same samples, the traces back
  click HelpBtn
  wait_count "^Ready: HardCopy + File Operation" 2 || fail "no file-and-print dialog"
  click LoadBtn HardCopy
  wait_for "^OpenDialog" || fail "no open dialog"
  sleep 1
  xdotool type --delay 20 "$SCRATCH/trace.ytg"; sleep 0.3; xdotool key Return
  wait_for "^Timetrace: loaded" || fail "not loaded"
  [ "$(last loaded 3)" = "$N" ] || fail "loaded $(last loaded 3) samples of $N"
  sleep 0.5; shot t14-loaded
  L=$(traced t14-loaded)
  [ "$L" -gt $((E + 200)) ] || fail "no traces after loading ($L against $E)"

  # the close button: the about box once more, then the program ends
  A=$(count "^Ready: Infos")
  click CloseBtn
  wait_count "^Ready: Infos" $((A + 1)) || fail "no about box at the end"
  sleep 0.3; click OKButton Infos
  wait_end "program did not end"
  rm -f "$OUT"/*.sum
  exit 0
'
RC=$?
echo "trace:"; grep -v "^Pos:" "$OUT/trace.txt" 2>/dev/null
exit $RC
