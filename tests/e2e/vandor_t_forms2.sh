#!/bin/bash
# Drives the second half of vandor_t's demonstration forms under Xvfb with
# xdotool, each opened from its catalogue button and closed by its own
# button: the FIFO form (typing runs into the lower field), the numeric entry
# (a value above the maximum is refused with "Wert zu gross"), the rotated
# label (its intro ends), the stroke text, the smart timer ("Iterate" runs
# three cycles), the text scroller with the screen saver (what `xset q`
# reports: off when the form opens, on with 5 s, the old values after
# closing), the sound form (fanfare, greeting, a word, "Ende"), the ini form
# (Write then Read, the file holds section and key), the serial form on a
# socat pseudo-terminal pair (XMIT on one end, RCV on the other; typing with
# XMIT off beeps and lists "Error", "not open"), the game-port form (no
# joystick here) and the system form (this machine's memory). Screenshots
# of each form. $1 is the build folder.
set -u
. "$(dirname "$0")/lib.sh"
e2e_prepare vandor_t "${1:-}" vandor_t_forms2
command -v socat > /dev/null || { echo "socat missing (tools/setup.sh installs it)"; exit 1; }
command -v xset > /dev/null || { echo "xset missing (tools/setup.sh installs it)"; exit 1; }
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  . "$E2E_LIB"
  # the serial ports: a pty pair, COM1 on one end and COM2 on the other
  socat pty,raw,echo=0,link="$OUT/ttyA" pty,raw,echo=0,link="$OUT/ttyB" 2> "$OUT/socat.txt" &
  SOCAT=$!
  for i in $(seq 1 50); do [ -e "$OUT/ttyA" ] && [ -e "$OUT/ttyB" ] && break; sleep 0.1; done
  [ -e "$OUT/ttyA" ] || { echo "FAIL: socat made no pty pair"; exit 1; }
  export VANDOR_COM1="$OUT/ttyA" VANDOR_COM2="$OUT/ttyB" VANDOR_COM3="$OUT/none3" VANDOR_COM4="$OUT/none4"
  saver() { xset q | sed -n "s/.*timeout: *\([0-9-]*\).*/\1/p"; }
  open_form() { click "$1"; wait_count "^Ready: $2" $(( $(count "^Ready: $2") + 1 )) || fail "$2 did not open"; sleep 0.3; }
  close_by() { click "$1"; sleep 0.8; }
  beeps() { count "^Beep: MessageBeep"; }
  # the checksum of a W x H box ($3 $4) round the centre of control $2 in shot $1
  # (the whole screen changes anyway: the eyes and the memory labels of the main form)
  part() { local P X Y; P=$(pos "$2"); X=${P% *}; Y=${P#* }
    convert "$OUT/$1.png" -crop "$3x$4+$((X - $3 / 2))+$((Y - $4 / 2))" rgb:- | md5sum; }
  # whether control $3 (a $4 x $5 box) looks the same in shots $1 and $2
  same_part() { [ "$(part "$1" "$3" "$4" "$5")" = "$(part "$2" "$3" "$4" "$5")" ]; }
  ORG=$(saver)
  e2e_start
  trap "kill $SOCAT 2>/dev/null" EXIT
  wait_for "^Ready: Infos" || fail "no about box"
  sleep 0.3; click OKButton; sleep 0.8

  # --- FIFO, numeric entry, rotated label ---
  open_form FiFoBtn "Fifo Demo"
  shot f1a
  click FiFo1; xdotool type --delay 60 "Vandor"; sleep 0.4; shot f1b
  same_part f1a f1b FiFo2 340 26 && fail "typing changed nothing in the FIFO form"
  close_by CloseBtn
  open_form NumEditBtn "NumEdit Demo"
  click NumEdit1; xdotool type --delay 60 "1200"; xdotool key Return
  wait_for "^ShowMessage: .*Wert zu gross" || fail "1200 was not refused"
  sleep 0.3; shot f2a; xdotool key Return; sleep 0.6
  # the field checks its text again when the message box takes the focus
  [ "$(count "^ShowMessage: ")" -gt 1 ] && { xdotool key Return; sleep 0.5; }
  close_by ExitBtn
  open_form RotLabelBtn "RotLabel Demo"
  sleep 1.5; shot f3a; sleep 6.5; shot f3b; sleep 0.5; shot f3c
  same_part f3a f3b RotLabel 250 250 && fail "the rotated label did not move"
  same_part f3b f3c RotLabel 250 250 || fail "the intro of the rotated label did not end"
  close_by CloseBtn

  # --- stroke text, smart timer ---
  open_form StrokeBtn "Stroke Text Demo"
  shot f4a
  click EditFeld; xdotool key ctrl+a; xdotool type --delay 60 "XYZ"; sleep 0.4; shot f4b
  same_part f4a f4b StrokeBevel 190 190 && fail "the stroke text did not change"
  close_by OKBtn
  open_form SmartTimeBtn "SmartTime Demo"
  B=$(beeps)
  click IterateBtn; sleep 2.5; shot f5
  [ $(( $(beeps) - B )) -eq 3 ] || fail "Iterate did not run three cycles ($(( $(beeps) - B )) beeps)"
  close_by CloseBtn

  # --- text scroller and the screen saver ---
  echo "xset q at start: timeout $ORG" >> "$OUT/saver.txt"
  open_form TextScrollBtn "Textscroll Demo"
  S1=$(saver); echo "form open (saver off): timeout $S1" >> "$OUT/saver.txt"
  [ "$S1" = 0 ] || fail "opening the form did not switch the saver off (timeout $S1)"
  click SaverBtn; sleep 0.5
  S2=$(saver); echo "switched on: timeout $S2" >> "$OUT/saver.txt"
  [ "$S2" = 5 ] || fail "switching the saver on did not give timeout 5 ($S2)"
  shot f6
  close_by CloseBtn
  S3=$(saver); echo "form closed: timeout $S3" >> "$OUT/saver.txt"
  [ "$S3" = "$ORG" ] || fail "closing the form did not restore the saver ($S3, was $ORG)"

  # --- sound, ini file ---
  N=$(count "^Sound: ")
  open_form PlaySoundBtn "Vandor PlaySound-Demo"
  sleep 0.5; shot f7
  grep -q "^Sound: .*tataa.Wav" "$OUT/trace.txt" || fail "no fanfare"
  grep -q "^Sound: .*Demo.Wav" "$OUT/trace.txt" || fail "no greeting"
  grep "^Sound: " "$OUT/trace.txt" | grep -q "refused" && fail "a wave file was refused"
  click SoundBtn3; sleep 0.3
  grep -q "^Sound: .*Achtng.Wav" "$OUT/trace.txt" || fail "the Achtung button played nothing"
  close_by CloseBtn
  grep -q "^Sound: .*Ende.Wav" "$OUT/trace.txt" || fail "no Ende at closing"
  open_form IniFileBtn "Ini-File Editor Demo"
  click SectionFld; xdotool type --delay 40 "Demo"
  click EntryFld; xdotool type --delay 40 "Farbe"
  click ValueFld; xdotool type --delay 40 "gruen"
  click WriteBtn; sleep 0.3
  click ValueFld; xdotool key ctrl+a BackSpace; sleep 0.2
  click ReadBtn; sleep 0.3; shot f8
  wait_for "^IniFile: Read \[Demo\] Farbe = gruen" 20 || fail "Read did not give the written value back"
  INI="$(dirname "$PROG")/Vandor.ini"
  grep -q "^\[Demo\]" "$INI" && grep -q "^Farbe=gruen" "$INI" || fail "the ini file lacks the section or the key"
  close_by CloseBtn

  # --- serial ports on the pty pair ---
  open_form ComPortBtn "Schnittstellen-Demo ComPort"
  click XmitP1; sleep 0.3
  wait_for "^ComPort: Xmit COM1" 20 || fail "COM1 was not chosen as transmit port"
  click RcvP2; sleep 0.3
  wait_for "^ComPort: Rcv COM2" 20 || fail "COM2 was not chosen as receive port"
  click TxEdit1; xdotool type --delay 150 "Hallo"; sleep 1
  wait_for "^ComPort: Err1 Ok" 20 || fail "sending did not list Ok"
  RX=$(grep "^ComPort: Rx COM2 " "$OUT/trace.txt" | cut -d" " -f4 | tr -d "\n")
  [ "$RX" = "Hallo" ] || fail "the receive port got \"$RX\""
  grep "^ComPort: Rx COM2 " "$OUT/trace.txt" | tail -1 | grep -q "| Status, Rx: 0, Tx: 0, no XOFFHOLD, no XOFFSENT" \
    || fail "the receive status list is not as expected"
  shot f9a
  click XmitOff; sleep 0.3
  B=$(beeps)
  click TxEdit1; xdotool type "x"; sleep 0.5
  [ "$(beeps)" -gt "$B" ] || fail "typing with XMIT off did not beep"
  wait_for "^ComPort: Err1 Error, not open" 20 || fail "typing with XMIT off did not list Error, not open"
  shot f9b
  close_by ExitBtn

  # --- game port, system information ---
  open_form GameBtn "GamePort Demo"
  grep -q "^GamePort: no joystick" "$OUT/trace.txt" || ls /dev/input/js* > /dev/null 2>&1 || fail "no-joystick not said"
  shot f10
  close_by CloseBtn
  open_form SysInfBtn "Brakon Vandor SysInfo Demo"
  shot f11
  # the memory total as the kernel gives it (kB of 1024 bytes, shown in units of 1000)
  MEM=$(( $(awk "/^MemTotal:/ {print \$2}" /proc/meminfo) * 1024 / 1000 ))KB
  grep "^SysInfo: " "$OUT/trace.txt" | grep -qF "| $MEM |" || fail "the system form does not show this machine'"'"'s memory ($MEM)"
  close_by ExitBtn

  kill -0 $PID 2>/dev/null || fail "program ended by itself"
  kill $PID; wait $PID 2>/dev/null
  rm -f "$OUT"/*.sum
  exit 0
'
RC=$?
echo "trace:"; grep -v "^Pos:" "$OUT/trace.txt" 2>/dev/null
echo "saver:"; cat "$OUT/saver.txt" 2>/dev/null
exit $RC
