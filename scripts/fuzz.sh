#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (clang, every library instrumented) and runs
# them: scripts/fuzz.sh [SECONDS] [TARGET]
#   SECONDS  run time of each target (default 600)
#   TARGET   one target name such as image_load_fuzz (default: every target)
# Each target keeps its corpus in build-fuzz/corpus-NAME and starts from the
# committed seeds in fuzz/seeds/NAME; findings land in build-fuzz/findings-NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-600}"
ONLY="${2:-}"

LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTRQ_FUZZ=ON -DTRQ_BUILD_GUI=OFF -DTRQ_BUILD_LINK=OFF -DTRQ_BUILD_TESTS=OFF \
      -DTRQ_BUILD_BENCHMARKS=OFF "${LAUNCHER[@]}" >/dev/null
if [ -n "$ONLY" ]; then
  cmake --build build-fuzz --target "$ONLY"
else
  cmake --build build-fuzz
fi

for f in fuzz/*_fuzz.cpp; do
  name=$(basename "$f" .cpp)
  [ -z "$ONLY" ] || [ "$ONLY" = "$name" ] || continue
  corpus="build-fuzz/corpus-$name"
  findings="build-fuzz/findings-$name"
  mkdir -p "$corpus" "$findings"
  seeds="fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  echo "Fuzzing $name for $SECONDS_EACH s"
  "build-fuzz/bin/$name" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" $seeds
done
