#!/bin/sh
# Builds the libFuzzer targets of the file readers (pattern library, component library, board
# file, schematic file, the P-CAD ASCII imports) with clang in their own build folder and runs each for its share of the time on a seed
# corpus written by code. Exits non-zero on any crash, hang or leak the fuzzer finds (the input is kept under
# <build>/artifacts/). Without clang++ it skips.
#   VQ_FUZZ_BUILD    build folder (default: build-fuzz beside the sources)
#   VQ_FUZZ_SECONDS  how long to fuzz in total, shared between the targets (default: 60)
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
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" $generator -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=
for t in $targets; do
  cmake --build "$build" --target "${t}_fuzz" "${t}_seeds"
done

count=$(echo $targets | wc -w)
share=$((seconds / count))
[ "$share" -ge 1 ] || share=1
mkdir -p "$build/artifacts"
for t in $targets; do
  seeds="$build/seeds/$t"
  work="$build/corpus/$t"
  rm -rf "$seeds"
  mkdir -p "$work"
  "$build/${t}_seeds" "$seeds"
  # libFuzzer adds what it finds to the first folder; the seeds are only read.
  ASAN_OPTIONS=detect_leaks=1 "$build/${t}_fuzz" \
    -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 \
    "$work" "$seeds"
done
echo "fuzz: no crash, hang or leak in ${seconds} s"
