#!/usr/bin/env bash
# Fuzzes the point-file reader and loader, then the lesson reader, each for
# the given number of seconds (default 60), starting from the files in
# examples/. Builds with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/; each corpus grows in
# build-fuzz/corpus-<target>, and an input that fails is kept as
# build-fuzz/crash-<target>-*.
set -euo pipefail
SECONDS_TO_RUN="${1:-60}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export CC=clang CXX=clang++
BUILD_DIR="$ROOT/build-fuzz"
export BUILD_DIR
EXTRA_PACKAGES="clang libclang-rt-14-dev" source "$ROOT/tools/setup.sh" -DKOLMAR_FUZZ=ON -DKOLMAR_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in pointfile lesson; do
  echo "fuzz: $target for $SECONDS_TO_RUN s"
  mkdir -p "$BUILD_DIR/corpus-$target"
  "$BUILD_DIR/fuzz_$target" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/crash-$target-" \
    "$BUILD_DIR/corpus-$target" "$ROOT/examples"
done
