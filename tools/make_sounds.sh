#!/usr/bin/env bash
# Makes the wave files of vandor_t (programs/testbench/sounds): the German
# words spoken by espeak-ng, the fanfare, the alarm and the animal sounds made
# by sox. All are mono PCM, 8 bits at 11025 frames a second; "tataa" and "Ende"
# last at most one second, since the program waits for them to end.
# The files are committed; run this only to make them anew. It needs
# espeak-ng and sox (not needed to build or test the project).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/programs/testbench/sounds}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# sox -R: repeatable (the noise of the animal sounds is the same each run)
SOX="sox -R -V1"
# the program's format: mono, 8-bit unsigned PCM, 11025 frames a second,
# with a short fade at both ends so nothing clicks
finish() { $SOX "$1" -c 1 -r 11025 -b 8 -e unsigned-integer "$2" fade t 0.01 0 0.02 norm -1; }

# A German word or phrase: speech at a moderate pace, silence cut off.
say() {
  local file=$1 text=$2
  espeak-ng -v de -s 150 -a 180 -w "$tmp/say.wav" "$text"
  $SOX "$tmp/say.wav" "$tmp/say2.wav" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
  finish "$tmp/say2.wav" "$out/$file"
}

say Demo.Wav   "Vandor Sound Demo"
say Ende.Wav   "Ende"
say Stop.Wav   "Stopp"
say Start.Wav  "Start"
say Achtng.Wav "Achtung"
say Heiss.Wav  "heiß"
say Kalt.Wav   "kalt"
say Offen.Wav  "offen"
say Fuell.Wav  "Füllen"

# Alarm: a two-tone siren, then the word.
$SOX -n -r 22050 "$tmp/siren1.wav" synth 0.25 square 880 vol 0.4
$SOX -n -r 22050 "$tmp/siren2.wav" synth 0.25 square 660 vol 0.4
espeak-ng -v de -s 150 -a 180 -w "$tmp/alarm_word.wav" "Alarm"
$SOX "$tmp/alarm_word.wav" -r 22050 "$tmp/alarm_word2.wav" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
$SOX "$tmp/siren1.wav" "$tmp/siren2.wav" "$tmp/siren1.wav" "$tmp/siren2.wav" "$tmp/alarm_word2.wav" "$tmp/alarm.wav"
finish "$tmp/alarm.wav" "$out/Alarm.Wav"

# tataa: a short fanfare, a fourth up (0.9 s in all).
$SOX -n -r 22050 "$tmp/ta.wav" synth 0.25 sawtooth 523.25 fade q 0.01 0.25 0.05 vol 0.5
$SOX -n -r 22050 "$tmp/taa.wav" synth 0.6 sawtooth 698.46 fade q 0.01 0.6 0.3 vol 0.5
$SOX -n -r 22050 "$tmp/gap.wav" trim 0 0.05
$SOX "$tmp/ta.wav" "$tmp/gap.wav" "$tmp/taa.wav" "$tmp/tataa.wav" lowpass 3000
finish "$tmp/tataa.wav" "$out/tataa.Wav"

# rooster: a crow, a tone rising, held and falling with a rough vibrato.
$SOX -n -r 22050 "$tmp/crow1.wav" synth 0.18 sawtooth 500-900 vol 0.5
$SOX -n -r 22050 "$tmp/crow2.wav" synth 0.5 sawtooth 900-1000 tremolo 30 60 vol 0.5
$SOX -n -r 22050 "$tmp/crow3.wav" synth 0.35 sawtooth 1000-450 tremolo 25 60 vol 0.5
$SOX "$tmp/crow1.wav" "$tmp/crow2.wav" "$tmp/crow3.wav" "$tmp/crow.wav" bandpass 1100 900 overdrive 10
finish "$tmp/crow.wav" "$out/rooster.wav"

# dog1: two barks, short bursts of a falling tone with noise.
$SOX -n -r 22050 "$tmp/bark_t.wav" synth 0.16 square 420-260 vol 0.5
$SOX -n -r 22050 "$tmp/bark_n.wav" synth 0.16 brownnoise vol 0.4
$SOX -m "$tmp/bark_t.wav" "$tmp/bark_n.wav" "$tmp/bark.wav" bandpass 600 500 fade q 0.005 0.16 0.08
$SOX -n -r 22050 "$tmp/pause.wav" trim 0 0.18
$SOX "$tmp/bark.wav" "$tmp/pause.wav" "$tmp/bark.wav" "$tmp/barks.wav"
finish "$tmp/barks.wav" "$out/dog1.Wav"

for f in "$out"/*.[Ww]av; do
  printf '%-12s %5.2f s %6d bytes\n' "$(basename "$f")" "$(soxi -D "$f")" "$(stat -c %s "$f")"
done
