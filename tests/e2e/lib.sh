# Helpers of the end-to-end scripts; not a test of its own. A script sources
# it for e2e_prepare and e2e_xvfb, and again in the script it runs under
# xvfb-run: there the helpers start the program (PID), read its trace in
# $OUT/trace.txt, end it on a failure and keep screenshots in $OUT.
#
# E2E_FORM  when set, positions are looked up per form: a control of the form
#           whose caption starts with the second argument of pos/click (this
#           caption when it is left out); otherwise the last position traced.
# E2E_TAG   the prefix of the program's own trace lines, read by last.

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lib.sh

# --- the outer script ---
# e2e_prepare NAME BUILD [FOLDER]: the program BUILD/NAME and its output folder
# OUT (BUILD/test-output/FOLDER, NAME when left out), emptied; OUT, PROG and
# E2E_LIB exported for the script under xvfb-run.
e2e_prepare() {
  local Dir=${2:?build folder}
  BUILD=$(cd "$Dir" && pwd)
  PROG="$BUILD/$1"
  [ -x "$PROG" ] || { echo "missing $PROG"; exit 1; }
  OUT="$BUILD/test-output/${3:-$1}"
  rm -rf "$OUT"
  mkdir -p "$OUT"
  export OUT PROG E2E_LIB
}
# Runs the script $1 under a virtual 800x600 screen.
e2e_xvfb() { xvfb-run -a -s "-screen 0 800x600x24" bash -c "$1"; }

# --- under xvfb-run ---
# Starts the program with the trace on; its process id in PID.
e2e_start() {
  export VANDOR_TRACE="$OUT/trace.txt" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
  "$PROG" > "$OUT/stdout.txt" 2>&1 &
  PID=$!
}

# Waits for a trace line matching $1, $2 tenths of a second at the most (100).
wait_for() { local n=${2:-100}; for i in $(seq 1 $n); do grep -q -- "$1" "$OUT/trace.txt" 2>/dev/null && return 0; sleep 0.1; done; echo "timeout waiting for: $1"; return 1; }
# The number of trace lines matching $1.
count() { grep -c -- "$1" "$OUT/trace.txt" 2>/dev/null; }
# Waits for $2 trace lines matching $1, $3 tenths of a second at the most (100).
wait_count() { local n=${3:-100}; for i in $(seq 1 $n); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done; echo "timeout waiting for $2 x: $1"; return 1; }
fail() { echo "FAIL: $*"; kill $PID 2>/dev/null; exit 1; }

# The screen position "X Y" of control $1 (see E2E_FORM for the form $2).
pos() {
  if [ -z "${E2E_FORM:-}" ]; then
    grep "^Pos: $1 " "$OUT/trace.txt" | tail -1 | cut -d" " -f3,4
    return
  fi
  # the Pos lines of a form come right before its Ready line; names repeat across forms
  awk -v n="$1" -v f="Ready: ${2:-$E2E_FORM}" '
      /^Pos: /{ b[$2] = $3 " " $4; next }
      /^Ready: /{ if (index($0, f) == 1 && (n in b)) r = b[n]; delete b }
      END { print r }' "$OUT/trace.txt"
}
# A left click at X Y once the mouse has settled there.
at() { xdotool mousemove $1 $2; sleep 0.2; xdotool click 1; }
click() { local P; P=$(pos "$1" "${2:-}"); [ -n "$P" ] || fail "no position of $1"; at $P; }

# Field $2 of the last "$E2E_TAG: $1" trace line.
last() { grep "^$E2E_TAG: $1" "$OUT/trace.txt" | tail -1 | cut -d" " -f$2; }

# Waits up to five seconds for the program to end by itself, then checks its exit code.
wait_end() {
  for i in $(seq 1 50); do kill -0 $PID 2>/dev/null || break; sleep 0.1; done
  kill -0 $PID 2>/dev/null && fail "$1"
  wait $PID || fail "program exit code $?"
}

# The screen into $OUT/$1.png.
screenshot() { import -window root "$OUT/$1.png"; }
# The screen into $OUT/$1.png and the checksum of its pixels into $OUT/$1.sum.
shot() { screenshot "$1"; convert "$OUT/$1.png" rgb:- | md5sum > "$OUT/$1.sum"; }
# Whether the shots $1 and $2 show the same pixels.
same() { cmp -s "$OUT/$1.sum" "$OUT/$2.sum"; }
# The number of pixels of colour $2 in shot $1.
pixels() { convert "$OUT/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:int(mean*w*h)]" info:; }
