#!/bin/sh
# Builds the libFuzzer target of the pattern library reader with clang in its own build folder
# and runs it for a while on a seed corpus written by code. Exits non-zero on any crash, hang or
# leak the fuzzer finds (the input is kept under <build>/artifacts/). Without clang++ it skips.
#   VQ_FUZZ_BUILD    build folder (default: build-fuzz beside the sources)
#   VQ_FUZZ_SECONDS  how long to fuzz (default: 60)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VQ_FUZZ_BUILD:-$root/build-fuzz}
seconds=${VQ_FUZZ_SECONDS:-60}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi

generator=
if command -v ninja >/dev/null 2>&1; then generator="-G Ninja"; fi
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" $generator -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=
cmake --build "$build" --target patternlib_fuzz patternlib_seeds

seeds="$build/seeds"
work="$build/corpus"
rm -rf "$seeds"
mkdir -p "$work" "$build/artifacts"
"$build/patternlib_seeds" "$seeds"

# libFuzzer adds what it finds to the first folder; the seeds are only read.
ASAN_OPTIONS=detect_leaks=1 "$build/patternlib_fuzz" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$work" "$seeds"
echo "fuzz: no crash, hang or leak in ${seconds} s"
