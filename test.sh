#!/usr/bin/env bash
# Builds the test build (warnings, AddressSanitizer, UndefinedBehaviorSanitizer) and runs every
# test through CTest; the exit code is the verdict.
source "$(dirname "$0")/scripts/setup.sh"

vq_install_packages clang libclang-rt-14-dev gerbv python3-ezdxf
vq_install_packages poppler-utils  # pdfinfo reads the page size of printed PDF files
vq_install_packages librapidcheck-dev  # RapidCheck: the random users' sequences (tests/random)
# CI builds from scratch on two cores, where compiling dominates: there the units of each library
# and test program are compiled in batches of 16 (CMake's unity build), which parses the shared
# Qt, GoogleTest and project headers once per batch: a third of the time of one object per file
# (16 did better than 8 and 32). A developer's build stays one object per file, so that an edit
# recompiles only its file.
unity=(-DCMAKE_UNITY_BUILD=OFF)
if [ -n "${VQ_CI:-}" ]; then
  unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
fi
vq_build "$VQ_ROOT/build-test" -DCMAKE_BUILD_TYPE=Debug -DVQ_TESTS=ON -DVQ_SANITIZE=ON -DVQ_BENCH=ON \
  "${unity[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
ctest --test-dir "$VQ_ROOT/build-test" --output-on-failure -j "$(vq_jobs)"

# In CI (.ci/run) the clone is thrown away after this run: the objects of the test build, most of
# its disk, are not needed any more, so they go before the fuzz build adds its own. A developer's
# build folder keeps them for the next incremental build.
if [ -n "${VQ_CI:-}" ]; then
  find "$VQ_ROOT/build-test" -name '*.o' -delete
fi

# A short libFuzzer run of the file readers (clang build of its own).
"$VQ_ROOT/fuzz/run.sh"
