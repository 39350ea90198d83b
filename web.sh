#!/usr/bin/env bash
# Installs what is missing and builds the web edition: build-web/kolmar.html,
# one self-contained page (the core compiled to WebAssembly, the help, the
# examples, style and script inline) that works from disk with no server.
# CMakeLists.txt builds it from the same core as the desktop, with em++.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
OUT="$ROOT/build-web"
BUILD_DIR="$OUT" EXTRA_PACKAGES="emscripten" SETUP_PACKAGES_ONLY=1 source "$ROOT/tools/setup.sh"
LOG="$OUT/em++.log"
: > "$LOG"
export NODE_PATH=/usr/share/nodejs
echo "web: compiling the core to WebAssembly"
FLAGS="-Oz -flto -DNDEBUG"
if [ ! -f "$OUT/build.ninja" ] || ! grep -qx "CMAKE_CXX_FLAGS_RELEASE:STRING=$FLAGS" "$OUT/CMakeCache.txt"; then
  # optimised for size, with no debug information, which the page would carry:
  # -Oz is 33 KB smaller than -Os, a press's median within the noise of -Os's;
  # optimised across files at the link (-flto, 54 KB smaller) and without the
  # checks of assert and their messages (NDEBUG, as a release build has it)
  emcmake cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=$FLAGS" >> "$LOG" 2>&1 ||
    { echo "web: configuring failed; the last lines of $LOG:" >&2; tail -n 30 "$LOG" >&2; exit 1; }
fi
cmake --build "$OUT" --parallel "$(nproc)" >> "$LOG" 2>&1 ||
  { echo "web: building failed; the last lines of $LOG:" >&2; tail -n 30 "$LOG" >&2; exit 1; }
size=$(stat -c %s "$OUT/kolmar.html")
echo "web: built $OUT/kolmar.html ($size bytes)"
[ "$size" -le 800000 ] || { echo "web: the page is larger than 800,000 bytes" >&2; exit 1; }
# the default package for a course's LMS: the student's choice of algorithm, 3 sets, pass at 80 %
"$ROOT/scorm.sh" --algorithm choice --sets 3 --pass 80 "$OUT/kolmar-exercise.zip" >/dev/null
echo "web: wrote $OUT/kolmar-exercise.zip"
