#!/usr/bin/env bash
# Fuzzes the point-file reader and loader for the given number of seconds
# (default 60), starting from the files in examples/. Builds with clang and
# libFuzzer in build-fuzz/; the corpus grows in build-fuzz/corpus.
set -euo pipefail
SECONDS_TO_RUN="${1:-60}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export CC=clang CXX=clang++
BUILD_DIR="$ROOT/build-fuzz"
export BUILD_DIR
EXTRA_PACKAGES="clang libclang-rt-14-dev" source "$ROOT/tools/setup.sh" -DKOLMAR_FUZZ=ON -DKOLMAR_TESTS=OFF
mkdir -p "$BUILD_DIR/corpus"
export QT_QPA_PLATFORM=offscreen
"$BUILD_DIR/fuzz_pointfile" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 \
  "$BUILD_DIR/corpus" "$ROOT/examples"
