#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs every test:
#   1. the normal build and its CTest suite (widgets on the offscreen platform),
#   2. the libraries' suite again under ASan/UBSan,
#   3. a short libFuzzer smoke run of every fuzz target (FUZZ_SECONDS each, default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen

scripts/setup.sh
scripts/check-format.sh
ctest --test-dir build --output-on-failure -j "$JOBS"

if [ "${SKIP_SANITIZE:-0}" != "1" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRQ_SANITIZE=ON \
        -DTRQ_BUILD_GUI=OFF -DTRQ_BUILD_BENCHMARKS=OFF
  cmake --build build-asan
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS"
fi

if [ "${SKIP_FUZZ:-0}" != "1" ]; then
  scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
fi
echo "All test stages passed."
