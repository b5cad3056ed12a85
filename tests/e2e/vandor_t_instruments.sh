#!/bin/bash
# Drives vandor_t's command-key, keyboard, roll-bar, spin, meter, gauge,
# magic-eye, seven-segment and count-down forms under Xvfb with xdotool: each
# is opened from its catalogue button, clicked once with the real mouse, its
# reaction checked (a beep in the trace, or the picture of the control that
# should change), photographed, and closed by its close button. The 360-degree
# meter form prints its picture (to a PDF file: no printer is set up).
# $1 is the build folder.
set -u
source "$(dirname "$0")/lib.sh"
e2e_prepare vandor_t "${1:?build folder}"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  source "$E2E_LIB"
  export HOME="$OUT/home"
  mkdir -p "$HOME/Documents"
  cd "$OUT"
  e2e_start
  # the checksum of a W x H crop of the screen round the centre of control $1
  crop() {
    local P X Y; P=$(pos "$1"); [ -n "$P" ] || fail "no position of $1"
    X=${P% *}; Y=${P#* }
    import -window root -crop "${2}x${3}+$((X - $2 / 2))+$((Y - $3 / 2))" rgb:- | md5sum
  }
  beeps() { count "^Beep: MessageBeep"; }
  # opens the form of catalogue button $1 whose caption is $2
  open_form() {
    local N; N=$(count "^Ready: $2")
    click "$1"
    wait_count "^Ready: $2" $((N + 1)) || fail "the form \"$2\" did not open from $1"
    sleep 0.4
  }
  close_form() { click CloseBtn; sleep 0.8; }
  # a click at control $1 moved by $2, $3 must beep
  click_beeps() {
    local B P X Y; B=$(beeps); P=$(pos "$1"); [ -n "$P" ] || fail "no position of $1"
    X=${P% *}; Y=${P#* }
    at $((X + $2)) $((Y + $3))
    for i in $(seq 1 30); do [ "$(beeps)" -gt "$B" ] && return 0; sleep 0.1; done
    fail "a click on $1 did not beep"
  }
  # a click at control $1 moved by $2, $3 must change the picture round
  # control $4 (a crop of $5 x $6, 80 x 50 when left out)
  click_changes() {
    local Before After P X Y W=${5:-80} H=${6:-50}
    Before=$(crop "$4" $W $H); P=$(pos "$1"); [ -n "$P" ] || fail "no position of $1"
    X=${P% *}; Y=${P#* }
    at $((X + $2)) $((Y + $3)); sleep 0.8
    After=$(crop "$4" $W $H)
    [ "$Before" != "$After" ] || { screenshot "unchanged_$4"; fail "a click on $1 did not change $4"; }
  }

  wait_for "^Ready: Infos" || fail "no about box at the first paint"
  sleep 0.3; click OKButton; sleep 0.8

  open_form KeyBrdBtn "KeyBoard Demo"
  click_beeps AlphaBar1 0 0; shot keyboard; close_form
  open_form JoyStickBtn "JoyStick Demo"
  click_beeps JoyStick 0 -50; shot joystick; close_form
  open_form LeftRightBtn "LeftRight Demo"
  click_beeps LeftRightBtn -25 0; shot leftright; close_form
  open_form UpDownBtn "UpDown Demo"
  click_beeps UpDownBtn 0 -25; shot updown; close_form
  open_form RollFormBtn "RollFormDemo"
  click_changes OrSpin 42 -7 ArrowBtn; shot rollform; close_form
  open_form SerieSpinBtn "SerieSpin Demo"
  click_beeps SerieSpin 0 -40; shot seriespin; close_form
  open_form Spin7sBtn "Daumenrad-Schalter Demo"
  click_beeps Spin7S 0 -34; shot spin7seg; close_form
  for M in "Meter120Btn:Meter 120grad Demo" "Meter180Btn:Meter 180grad Demo" "Meter270Btn:Meter 270grad Demo"; do
    open_form "${M%%:*}" "${M#*:}"
    click_changes ItalicCheck 0 0 Meter 200 200; shot "${M%%:*}"; close_form
  done
  open_form Meter360Btn "Meter 360grad Demo"
  click_changes LedUpper 0 0 Leds
  B=$(beeps); click PrintBtn
  for i in $(seq 1 50); do [ "$(beeps)" -gt "$B" ] && break; sleep 0.1; done
  [ "$(beeps)" -gt "$B" ] || fail "print did not end"
  find "$HOME" -name "*.pdf" -size +1k | grep -q . || fail "print wrote no PDF file"
  shot meter360; close_form
  open_form MeterHBtn "Panelmeter horizontal Demo"
  click_changes SelBack -20 18 Meter; shot meterh; close_form
  open_form MeterVBtn "Panel-Meter vertikal Demo"
  click_changes SelBar -20 28 Meter; shot meterv; close_form
  open_form GaugeBtn "Gauge Demo"
  click_changes MeterMode 0 0 GaugeGp8 20 100; shot gauge; close_form
  open_form MagicEyeBtn "MagicEye (Gauge) Demo"
  click_changes SelBack -20 18 Magic 200 30; shot magiceye; close_form
  open_form Disp7sBtn "7-Segment Display Demo"
  click_changes ItalicCheck 0 0 Disp7s 150 70; shot disp7s; close_form
  open_form CtrlTimBtn "Control Timer Demo"
  click_changes ItalicLed 0 0 CtrlTimer; shot ctrltim; close_form

  kill -0 $PID 2>/dev/null || fail "the program ended with a form"
  [ "$(count "^Ready: Infos")" -eq 1 ] || fail "the about box came again before the exit"
  kill $PID; wait $PID 2>/dev/null
  exit 0
'
RC=$?
echo "trace:"; grep -v "^Pos:" "$OUT/trace.txt" 2>/dev/null
exit $RC
