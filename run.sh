#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program; its arguments go
# to the program (for example --scale 2).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
ARGS=("$@")
set --
source "$ROOT/tools/setup.sh"
exec "$BUILD_DIR/kolmar" "${ARGS[@]}"
