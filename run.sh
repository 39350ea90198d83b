#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program; its arguments go
# to the program (for example --scale 2, or a point file).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
ARGS=("$@")
set --
# The window needs a display: say so before minutes of installing and building.
needsDisplay=1
for a in "${ARGS[@]}"; do
  case "$a" in --script|--script=*|--walkthrough|-h|--help|-v|--version) needsDisplay=0 ;; esac
done
if [ "$needsDisplay" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to show the window on (DISPLAY is not set); run it on a desktop," >&2
  echo "  as 'xvfb-run ./run.sh', or build with ./test.sh and run './build/kolmar --script FILE'" >&2
  exit 1
fi
source "$ROOT/tools/setup.sh"
exec "$BUILD_DIR/kolmar" "${ARGS[@]}"
