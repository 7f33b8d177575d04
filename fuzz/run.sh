#!/bin/sh
# Builds the libFuzzer targets of the file readers (pattern library, component library, board
# file, schematic file, the P-CAD ASCII imports) with clang in their own build folder and runs each for its share of the time on a seed
# corpus written by code. Exits non-zero on any crash, hang or leak the fuzzer finds (the input is kept under
# <build>/artifacts/). Without clang++ it skips.
#   VQ_FUZZ_BUILD    build folder (default: build-fuzz beside the sources)
#   VQ_FUZZ_SECONDS  fuzzing time summed over the targets, shared between them (default: 60); the
#                    targets run side by side, one per core, so the wait is that divided by the cores
#   VQ_CI            set: a unity build (batches of units), for a build from scratch
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VQ_FUZZ_BUILD:-$root/build-fuzz}
seconds=${VQ_FUZZ_SECONDS:-60}
targets="patternlib complib boardfile schemfile pcadcomp pcadpat"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi

generator=
if command -v ninja >/dev/null 2>&1; then generator="-G Ninja"; fi
# CI (VQ_CI set) builds from scratch: there the units are compiled in batches (CMake's unity
# build), which took about 0.4 of the time on two cores.
unity=-DCMAKE_UNITY_BUILD=OFF
if [ -n "${VQ_CI:-}" ]; then unity="-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8"; fi
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" $generator -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= $unity
# The seed writer of a target: both P-CAD imports take the same fixtures.
seeds_of() {
  case $1 in
    pcadcomp|pcadpat) echo pcad_seeds ;;
    *) echo "$1_seeds" ;;
  esac
}
builds=
for t in $targets; do builds="$builds ${t}_fuzz $(seeds_of "$t")"; done
# One build of all the targets, so that no core waits at the end of each target's build.
# shellcheck disable=SC2086
cmake --build "$build" --target $builds

count=$(echo $targets | wc -w)
share=$((seconds / count))
[ "$share" -ge 1 ] || share=1
jobs=$(nproc 2>/dev/null || echo 1)
mkdir -p "$build/artifacts" "$build/logs"

# Writes the target's seeds and fuzzes it; its output goes to <build>/logs/<target>.log.
fuzz_one() {
  t=$1
  seeds="$build/seeds/$t"
  work="$build/corpus/$t"
  rm -rf "$seeds"
  mkdir -p "$work"
  "$build/$(seeds_of "$t")" "$seeds" || return 1
  # libFuzzer adds what it finds to the first folder; the seeds are only read.
  ASAN_OPTIONS=detect_leaks=1 "$build/${t}_fuzz" \
    -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 \
    "$work" "$seeds"
}

# Each libFuzzer process uses one core: the targets run side by side, as many as there are cores.
failed=
pending=$targets
while [ -n "$pending" ]; do
  batch=
  pids=
  n=0
  for t in $pending; do
    [ "$n" -lt "$jobs" ] || break
    fuzz_one "$t" >"$build/logs/$t.log" 2>&1 &
    pids="$pids $!"
    batch="$batch $t"
    n=$((n + 1))
  done
  rest=
  skip=$n
  for t in $pending; do
    if [ "$skip" -gt 0 ]; then skip=$((skip - 1)); else rest="$rest $t"; fi
  done
  pending=$rest
  # shellcheck disable=SC2086
  set -- $pids
  for t in $batch; do
    if wait "$1"; then
      echo "fuzz: $t"
      grep '^stat::' "$build/logs/$t.log" | tr '\n' ' ' | sed 's/ $/\n/'
    else
      echo "fuzz: $t FAILED, its log:"
      tail -n 60 "$build/logs/$t.log"
      failed="$failed $t"
    fi
    shift
  done
done
if [ -n "$failed" ]; then
  echo "fuzz: a crash, hang or leak in:$failed (inputs under $build/artifacts/, logs under $build/logs/)"
  exit 1
fi
echo "fuzz: no crash, hang or leak in ${seconds} s"
