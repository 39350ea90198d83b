#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing, and
# configures and builds the program and its tests in build/ (or $BUILD_DIR).
# Sourced by run.sh and test.sh; safe to run again.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev libxkbcommon-dev
          libboost-dev nlohmann-json3-dev fonts-dejavu-core fonts-liberation2 xvfb xauth)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
    SUDO="sudo"
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
