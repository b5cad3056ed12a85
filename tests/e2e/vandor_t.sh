#!/bin/bash
# Drives the component test program vandor_t under Xvfb with xdotool: the about
# box at the first paint, the hint of a catalogue button in the status panel, a
# library message in German and, after the language switch, in English (the
# numeric entry refusing a value above its maximum), the shading button, the bevel form opened
# twice, the slide-switch, LED-button, push-button and multi-glyph forms once,
# each closed by its button, and the exit through the about box; then, in a
# second run, the box-line form opened from the catalogue (without a window
# manager a modal form has no close box, so that run ends by a kill).
# Screenshots of each step. $1 is the build folder.
set -u
BUILD=${1:?build folder}
PROG="$BUILD/vandor_t"
[ -x "$PROG" ] || { echo "missing $PROG"; exit 1; }
OUT="$BUILD/test-output/vandor_t"
rm -rf "$OUT"
mkdir -p "$OUT"
export OUT PROG
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  export VANDOR_TRACE="$OUT/trace.txt" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
  cd "$OUT"
  "$PROG" > "$OUT/stdout.txt" 2>&1 &
  PID=$!
  wait_for() { for i in $(seq 1 100); do grep -q -- "$1" "$OUT/trace.txt" 2>/dev/null && return 0; sleep 0.1; done; echo "timeout waiting for: $1"; return 1; }
  count() { grep -c -- "$1" "$OUT/trace.txt" 2>/dev/null; }
  wait_count() { for i in $(seq 1 100); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done; echo "timeout waiting for $2 x: $1"; return 1; }
  fail() { echo "FAIL: $*"; kill $PID 2>/dev/null; exit 1; }
  pos() { grep "^Pos: $1 " "$OUT/trace.txt" | tail -1 | cut -d" " -f3,4; }
  shot() { import -window root "$OUT/$1.png" && echo "File: $OUT/$1.png" >> "$OUT/shots.txt"; }
  click() { local P; P=$(pos "$1"); [ -n "$P" ] || fail "no position of $1"; xdotool mousemove $P; sleep 0.3; xdotool click 1; }
  wait_for "^Ready: Brakon Computers Vandor Komponenten Demo" || fail "main form not ready"
  wait_for "^Ready: Infos" || fail "no about box at the first paint"
  grep -q "^Sound: .*rooster.wav" "$OUT/trace.txt" || fail "no start sound"
  sleep 0.5; shot vandor_t1
  click OKButton
  sleep 0.8
  N=$(count "^Ready: Infos")
  # the hint: the long part goes to the status panel
  P=$(pos Bevel3DBtn); xdotool mousemove $P; sleep 1.2
  wait_for "^Status: Bevel, Text, Label und Schaltfunktionen" || fail "no hint in the status panel"
  shot vandor_t2
  # a library message: the numeric entry refuses a value above its maximum, in German
  refuse() {
    local M; M=$(count "^ShowMessage: ")
    click NumEditBtn
    wait_count "^Ready: NumEdit Demo" $(( $(count "^Ready: NumEdit Demo") + 1 )) || fail "the numeric-entry form did not open"
    sleep 0.3; click NumEdit1; xdotool type --delay 60 "1200"; xdotool key Return
    wait_count "^ShowMessage: " $((M + 1)) || fail "1200 was not refused"
    sleep 0.5; shot "$1"; xdotool key Return; sleep 0.6
    # the field checks its text again when the message box takes the focus
    [ "$(count "^ShowMessage: ")" -gt $((M + 1)) ] && { xdotool key Return; sleep 0.5; }
    click ExitBtn; sleep 0.8
  }
  MAINEXIT=$(pos ExitBtn)  # the numeric-entry form has an ExitBtn of its own
  refuse vandor_t3
  grep -q "^ShowMessage: .*Wert zu gross" "$OUT/trace.txt" || fail "no German message"
  # the language switch, then the same in English
  click LedCheck1; sleep 0.5
  refuse vandor_t4
  grep -q "^ShowMessage: .*value too large" "$OUT/trace.txt" || fail "the language switch did not act"
  # shading
  click ShadeBtn; sleep 0.3; click ShadeBtn; sleep 0.6; shot vandor_t5
  # a built form: the bevel form, opened from the catalogue and closed by its button
  click Bevel3DBtn
  wait_for "^Ready: Bevel 3D" || fail "the bevel form did not open"
  sleep 0.3
  click Bevel3D1
  for i in $(seq 1 30); do grep -q "^Beep: MessageBeep" "$OUT/trace.txt" && break; sleep 0.1; done
  grep -q "^Beep: MessageBeep" "$OUT/trace.txt" || fail "a click on the bevel did not beep"
  shot vandor_t6a
  click CloseBtn; sleep 0.8
  B=$(count "^Ready: Bevel 3D")
  click Bevel3DBtn
  for i in $(seq 1 50); do [ "$(count "^Ready: Bevel 3D")" -gt "$B" ] && break; sleep 0.1; done
  [ "$(count "^Ready: Bevel 3D")" -gt "$B" ] || fail "the bevel form did not open a second time"
  sleep 0.3; click CloseBtn; sleep 0.8
  click SchiebeSchBtn
  wait_for "^Ready: Schiebeschalter Demo" || fail "the slide-switch form did not open"
  sleep 0.3; click Schalter1; sleep 0.5; shot vandor_t6b
  click CloseBtn; sleep 0.8
  click LedTastBtn
  wait_for "^Ready: Led-Tasten Demo" || fail "the LED-button form did not open"
  sleep 1; shot vandor_t6c
  click CloseBtn; sleep 0.8
  click TasterBtn
  wait_for "^Ready: Leucht-Taster Demo" || fail "the push-button form did not open"
  sleep 0.3; click Taster3; sleep 0.6; shot vandor_t6d
  click CloseBtn; sleep 0.8
  click GlyphBtn
  wait_for "^Ready: MultiBmp Demo" || fail "the multi-glyph form did not open"
  sleep 0.3; click MultiBmp3; sleep 0.6; shot vandor_t6e
  click CloseBtn; sleep 0.8
  [ "$(count "^Ready: Infos")" -eq "$N" ] || fail "the about box came again before the exit"
  kill -0 $PID 2>/dev/null || fail "program ended by itself"
  # exit: the about box once more, then the end
  xdotool mousemove $MAINEXIT; sleep 0.3; xdotool click 1
  for i in $(seq 1 50); do [ "$(count "^Ready: Infos")" -gt "$N" ] && break; sleep 0.1; done
  [ "$(count "^Ready: Infos")" -gt "$N" ] || fail "no about box at the exit"
  grep -q "^Sound: .*dog1.Wav" "$OUT/trace.txt" || fail "no exit sound"
  sleep 0.4; shot vandor_t6
  click OKButton
  for i in $(seq 1 50); do kill -0 $PID 2>/dev/null || break; sleep 0.1; done
  kill -0 $PID 2>/dev/null && fail "the program did not end after the about box"
  wait $PID

  # second run: a built demonstration form
  : > "$OUT/trace.txt"
  "$PROG" > "$OUT/stdout2.txt" 2>&1 &
  PID=$!
  wait_for "^Ready: Infos" || fail "second run: no about box"
  sleep 0.3; click OKButton; sleep 0.8
  click BoxLineBtn
  wait_for "^Ready: BoxLine Demo" || fail "the box-line form did not open"
  sleep 0.3
  click LedCheck6; sleep 0.3
  P=$(pos LowNibble); X=${P% *}; Y=${P#* }
  xdotool mousemove $X $((Y + 28)); sleep 0.3; xdotool click 1; sleep 0.5
  shot vandor_t7
  kill -0 $PID 2>/dev/null || fail "program ended with the box-line form open"
  kill $PID; wait $PID 2>/dev/null
  exit 0
'
RC=$?
echo "trace:"; cat "$OUT/trace.txt" 2>/dev/null | grep -v "^Pos:"
exit $RC
