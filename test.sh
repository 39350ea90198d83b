#!/usr/bin/env bash
# Installs what is missing, builds both editions, and runs every test: the
# desktop's, and the web edition's in headless Chromium.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/web.sh"
# npm comes with some builds of Node.js; Debian's own package only where it has not
NPM=$(command -v npm >/dev/null || echo npm)
EXTRA_PACKAGES="chromium chromium-driver python3-selenium python3-pil poppler-utils $NPM" source "$ROOT/tools/setup.sh"
# the LMS run-time the exercises' package is tested under, as the lock file pins it
(cd "$ROOT/tests/scorm" && npm ci --no-audit --no-fund --loglevel=error >> "$LOG" 2>&1) ||
  { echo "test: npm ci in tests/scorm failed; the last lines of $LOG:" >&2; tail -n 20 "$LOG" >&2; exit 1; }
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)"
