#!/usr/bin/env bash
# Without a display, run.sh says so at once, before installing or building.
set -u
out=$(env -u DISPLAY -u WAYLAND_DISPLAY BUILD_DIR=/nonexistent/build "$1/run.sh" 2>&1)
status=$?
echo "$out"
[ $status -ne 0 ] && echo "$out" | grep -q "DISPLAY is not set" && ! echo "$out" | grep -q "setup:"
