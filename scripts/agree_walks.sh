#!/usr/bin/env bash
# Runs the whole of the walks whose results reached two ways must agree, where the test run
# (./test.sh) walks a seeded sample: every gesture interrupted in every way at every stage, every
# command of each program given at every stage of every gesture (its undo steps undone and
# redone, the document saved and opened again), the paste
# walk, every two-point gesture from each of its corners or ends, the picture after every pointer
# path and every command against a fresh repaint, and every length box in every display unit.
# Uses the test build (./test.sh builds it); the walks run side by side, each printing its cases
# and what failed.
#   scripts/agree_walks.sh [build folder]        (default: build-test)
# VQ_AGREE_SEED=n instead walks the test run's samples of the gestures and of the commands at
# stages with another seed,
# VQ_WALK_SEED=n the other walks' samples.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-test}"
tests="$build/tests"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LC_ALL=C.UTF-8
if [ -z "${VQ_AGREE_SEED:-}" ]; then export VQ_AGREE_ALL=1; fi
if [ -z "${VQ_WALK_SEED:-}" ]; then export VQ_WALK_FULL=1; fi

logs="$(mktemp -d)"
pids=()
for program in Board Schematic Symbols Patterns; do
  "$tests/test_gestures" --gtest_brief=1 --gtest_filter="${program}CommandsAtStages.*" \
    >"$logs/$program.log" 2>&1 &
  pids+=($!)
  "$tests/test_gestures" --gtest_brief=1 --gtest_filter="${program}Gestures.*" \
    >"$logs/${program}Gestures.log" 2>&1 &
  pids+=($!)
done
"$tests/test_agree" --gtest_brief=1 >"$logs/paste.log" 2>&1 &
pids+=($!)
for walk in Direction Picture Units; do
  "$tests/test_agree_drawn" --gtest_brief=1 --gtest_also_run_disabled_tests --gtest_filter="*$walk.*" \
    >"$logs/$walk.log" 2>&1 &
  pids+=($!)
done

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in "$logs"/*.log; do
  echo "==== $(basename "$log" .log)"
  cat "$log"
done
rm -rf "$logs"
exit $status
