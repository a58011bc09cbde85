#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-14, AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/) and runs each over its seeds
# in fuzz/seeds/ for the given seconds (default 60), or only the targets
# named:  scripts/fuzz.sh [seconds] [target ...]
# New inputs gather in build-fuzz/corpus/; an input that breaks a reader is
# kept as build-fuzz/crashes/<target>-crash-* and the run fails.
# scripts/fuzz.sh --build-only builds every target and runs none.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
build_only=false
if [ "${1:-}" = "--build-only" ]; then
  build_only=true
  shift
fi
seconds=${1:-60}
shift || true
jobs=${TAMV_JOBS:-$(nproc)}
scripts/setup.sh --tests

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/seeds/*/; do targets+=("$(basename "$d")"); done
fi

CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMV_FUZZ=ON \
  -DTAMV_TESTS=OFF -DTAMV_BENCH=OFF >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "fuzz_$t"); done
cmake --build build-fuzz -j"$jobs" "${build_targets[@]}" >/dev/null
if $build_only; then exit 0; fi
mkdir -p build-fuzz/crashes
# The targets run side by side, as many at a time as there are jobs, each
# into its log; the results are told in the targets' order.
fuzz_one() {
  local t=$1 corpus=$top/build-fuzz/corpus/$1
  mkdir -p "$corpus"
  # The changes of the *_fields targets are short; room for some dozens of them.
  local extra=()
  if [[ $t == *_fields ]]; then extra=(-max_len=512); fi
  # What the game keeps from one input to the next (its tables, the texts of
  # a tile table, the library's current files) would count as leaks of one
  # input, so leaks are not looked for here (the soak looks for them).
  ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz_"$t" "${extra[@]}" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$top/build-fuzz/crashes/$t-" "$corpus" "$top/fuzz/seeds/$t" \
    >"build-fuzz/fuzz_$t.log" 2>&1
}
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$t" &
  pids+=($!)
done
failed=0
total=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log=build-fuzz/fuzz_$t.log
  if wait "${pids[$i]}"; then
    runs=$(grep -oE '^Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' || echo 0)
    echo "fuzz $t: $runs executions in ${seconds}s, no fault"
    total=$((total + runs))
  else
    echo "fuzz $t: FAULT, see $log and build-fuzz/crashes/$t-*" >&2
    tail -n 40 "$log" >&2
    failed=1
  fi
done
echo "fuzz: $total executions over ${#targets[@]} targets, $([ $failed = 0 ] && echo "no faults" || echo "faults found")"
exit $failed
