#!/usr/bin/env bash
# A long run of one program's random user (tests/random):
#   scripts/random_user.sh <vantorel|rozararez|symbrant|padrenn> <steps> <seed> [build folder]
# builds the test program in the build folder (the sanitized test build, build-test/, by default;
# any build with the tests, such as the optimised sanitized one below) and runs about
# <steps> steps of seeded random sequences, the costly checks every tenth step
# (VQ_RANDOM_COSTLY=n: every n-th). A failure prints its seed and the shortest sequence that
# still fails, found within VQ_RANDOM_SHORTEN seconds (120 unless told), as the steps of a plain
# test; each sequence is written to build folder/random_<program>_<seed>.steps before it runs
# (the one a sanitizer ends the run in). An optimised sanitized build:
#   cmake -S . -B build-o2 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_SANITIZE=ON -DVQ_TESTS=ON
#   scripts/random_user.sh padrenn 100000 7 build-o2
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 3 ]; then
  sed -n '2,3p' "$0"
  exit 2
fi
program="$1" steps="$2" seed="$3" build="${4:-$root/build-test}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
case "$program" in
  vantorel) suite=RandomBoardUser ;;
  rozararez) suite=RandomSchematicUser ;;
  symbrant) suite=RandomSymbolsUser ;;
  padrenn) suite=RandomPatternsUser ;;
  *) echo "no program $program" >&2; exit 2 ;;
esac
cmake --build "$build" --target test_random >/dev/null
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export VQ_RANDOM_STEPS="$steps" VQ_RANDOM_SEED="$seed"
export VQ_RANDOM_JOURNAL="${VQ_RANDOM_JOURNAL:-$build/random_${program}_${seed}.steps}"
exec "$build/tests/test_random" --gtest_filter="$suite.*" --gtest_also_run_disabled_tests
