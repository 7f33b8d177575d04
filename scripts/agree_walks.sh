#!/usr/bin/env bash
# Runs the whole of the walks whose results reached two ways must agree, where the test run
# (./test.sh) walks a seeded sample: every command of each program given at every stage of every
# gesture (its undo steps undone and redone, the document saved and opened again), and the
# paste walk. Uses the test build (./test.sh builds it); the four programs' walks run side by
# side, each printing its cases and what failed.
#   scripts/agree_walks.sh [build folder]        (default: build-test)
# VQ_AGREE_SEED=n instead walks the test run's sample with another seed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-test}"
tests="$build/tests"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LC_ALL=C.UTF-8
if [ -z "${VQ_AGREE_SEED:-}" ]; then export VQ_AGREE_ALL=1; fi

logs="$(mktemp -d)"
pids=()
for program in Board Schematic Symbols Patterns; do
  "$tests/test_gestures" --gtest_brief=1 --gtest_filter="${program}CommandsAtStages.*" \
    >"$logs/$program.log" 2>&1 &
  pids+=($!)
done
"$tests/test_agree" --gtest_brief=1 >"$logs/paste.log" 2>&1 &
pids+=($!)

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in "$logs"/*.log; do
  echo "==== $(basename "$log" .log)"
  cat "$log"
done
rm -rf "$logs"
exit $status
