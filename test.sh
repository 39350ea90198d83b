#!/usr/bin/env bash
# Installs what is missing, builds both editions, and runs every test: the
# desktop's, and the web edition's in headless Chromium.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/web.sh"
EXTRA_PACKAGES="chromium chromium-driver python3-selenium python3-pil poppler-utils" source "$ROOT/tools/setup.sh"
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)"
