#!/usr/bin/env bash
# Installs what is missing and builds the web edition: build-web/kolmar.html,
# one self-contained page (the core compiled to WebAssembly, the help, the
# examples, style and script inline) that works from disk with no server.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
OUT="$ROOT/build-web"
BUILD_DIR="$OUT" EXTRA_PACKAGES="emscripten python3-fonttools" SETUP_PACKAGES_ONLY=1 \
  source "$ROOT/tools/setup.sh"
mkdir -p "$OUT/include"
: > "$OUT/em++.log"
ln -sfn /usr/include/nlohmann "$OUT/include/nlohmann" # only these folders of /usr/include
ln -sfn /usr/include/stb "$OUT/include/stb"
export NODE_PATH=/usr/share/nodejs
cd "$ROOT"
echo "web: compiling the core to WebAssembly"
FLAGS=(-std=c++20 -O2 -Wall -Wextra -Isrc -I"$OUT/include" -DKOLMAR_SOURCE_DIR='""')
objects=()
for src in src/platform/vcl.cpp src/platform/canvas.cpp src/platform/canvas_scaled.cpp src/geometry/UnitDop.cpp src/geometry/edge.cpp \
           src/demos/GrahamJarvis.cpp src/demos/Graham.cpp src/demos/Jarvis.cpp src/demos/FastConv.cpp src/demos/Demonstrations.cpp src/app/Steps.cpp \
           src/app/UnitKolmar.cpp src/app/PointFile.cpp src/app/Lesson.cpp src/app/Script.cpp src/app/Classroom.cpp src/app/Points.cpp src/app/Texts.cpp src/app/Practice.cpp src/app/Code.cpp \
           src/platform/web/vcl_web.cpp src/web/main.cpp; do
  obj="$OUT/obj/${src//\//_}.o"
  mkdir -p "$OUT/obj"
  # only the script driver catches exceptions: catching costs every call a
  # detour through JavaScript, so the rest is built without it
  extra=()
  [ "$src" = src/app/Script.cpp ] && extra=(-fexceptions)
  if [ ! -f "$obj" ] || [ -n "$(find src -newer "$obj" -name '*.h' -o -newer "$obj" -path "$src")" ]; then
    em++ "${FLAGS[@]}" "${extra[@]}" -c "$src" -o "$obj" >> "$OUT/em++.log" 2>&1 ||
      { echo "web: em++ failed on $src; the last lines of $OUT/em++.log:" >&2; tail -n 30 "$OUT/em++.log" >&2; exit 1; }
  fi
  objects+=("$obj")
done
em++ -O2 -fexceptions "${objects[@]}" -o "$OUT/kolmar.js" -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 \
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=cwrap,FS \
  --embed-file examples@/examples --embed-file help@/help >> "$OUT/em++.log" 2>&1 ||
  { echo "web: linking failed; the last lines of $OUT/em++.log:" >&2; tail -n 30 "$OUT/em++.log" >&2; exit 1; }
/usr/bin/python3 tools/web_page.py src/web/page.html src/web/page.js "$OUT/kolmar.js" \
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf \
  src/app/Texts.cpp src/web/page.html src/web/page.js "$OUT/kolmar.html"
size=$(stat -c %s "$OUT/kolmar.html")
echo "web: built $OUT/kolmar.html ($size bytes)"
[ "$size" -le 1048576 ] || { echo "web: the page is larger than 1 MiB" >&2; exit 1; }
