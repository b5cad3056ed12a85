#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (or $VANDOR_FUZZ_DIR) and runs
# each for $VANDOR_FUZZ_SECONDS seconds (default 10) on a copy of its seed
# corpus fuzz/corpus/<name>/, at most $VANDOR_FUZZ_JOBS (default 4) at once.
# Arguments name the targets to run (default: all). A crash, a leak or a
# sanitizer report fails the run; its log and the input stay in
# build-fuzz/fuzz-runs/<name>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANDOR_FUZZ_DIR:-$root/build-fuzz}
seconds=${VANDOR_FUZZ_SECONDS:-10}
jobs=${VANDOR_FUZZ_JOBS:-4}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANDOR_FUZZ=ON -DVANDOR_SANITIZE=ON -DVANDOR_TESTS=OFF -DVANDOR_BENCH=OFF ${VANDOR_CMAKE_ARGS:-}
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j "${VANDOR_BUILD_JOBS:-8}" --target "${targets[@]/#/fuzz_}"
runs="$build/fuzz-runs"
mkdir -p "$runs"
run_one() {
  local n=$1 dir="$runs/$1"
  rm -rf "$dir" && mkdir -p "$dir/corpus"
  cp "$root/fuzz/corpus/$n"/* "$dir/corpus/" 2>/dev/null || true
  # a fresh corpus folder of its own: the seeds in the tree stay as they are
  if (cd "$dir" && QT_QPA_PLATFORM=offscreen "$build/fuzz_$n" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=4096 -print_final_stats=1 corpus > log.txt 2>&1); then
    echo "fuzz_$n: $(grep -E '^stat::number_of_executed_units' "$dir/log.txt" | awk '{print $2}') runs," \
         "$(grep -oE 'cov: [0-9]+' "$dir/log.txt" | tail -1)"
  else
    echo "fuzz_$n FAILED (see $dir/log.txt)"
    tail -30 "$dir/log.txt"
    return 1
  fi
}
failed=0
pids=()
names=()
for n in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$n" &
  pids+=($!)
  names+=("$n")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
done
exit $failed
