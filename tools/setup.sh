#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing, and
# configures and builds the program and its tests in build/ (or $BUILD_DIR).
# Sourced by run.sh, test.sh and tools/fuzz.sh; safe to run again. Prints one
# line a stage; the full output goes to the log it names, and its last lines
# are shown when a stage fails. EXTRA_PACKAGES names more packages to install.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
mkdir -p "$BUILD_DIR"
LOG="$BUILD_DIR/setup.log"
: > "$LOG"

stage() { echo "setup: $*"; }
quietly() {
  if ! "$@" >>"$LOG" 2>&1; then
    echo "setup: failed: $*" >&2
    echo "setup: the last lines of $LOG:" >&2
    tail -n 25 "$LOG" >&2
    exit 1
  fi
}

PACKAGES=(cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev libxkbcommon-dev
          libboost-dev nlohmann-json3-dev libstb-dev python3-fonttools python3-brotli libcairo2-dev libgif-dev libdeflate-dev pkg-config fonts-dejavu-core fonts-liberation2 xvfb xauth openbox x11-utils x11-apps xdotool
          ${EXTRA_PACKAGES:-})

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: these Debian packages are missing and installing them needs root:" >&2
      echo "  apt-get install ${missing[*]}" >&2
      echo "setup: run that as root (or ask whoever has root), then run this command again." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  stage "installing ${#missing[@]} Debian packages (the first time about 280 MB, a few minutes): ${missing[*]}"
  quietly $SUDO apt-get update
  quietly env DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi

[ -n "${SETUP_PACKAGES_ONLY:-}" ] && return 0

stage "configuring in $BUILD_DIR (log: $LOG)"
quietly cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "$@"
stage "building with $(nproc) cores (the first time about 5 minutes on 2 cores)"
quietly cmake --build "$BUILD_DIR" --parallel "$(nproc)"
stage "built"
