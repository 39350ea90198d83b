#!/usr/bin/env bash
# The window's frame, caption bar included, starts at the screen's top-left
# corner under a real window manager (openbox on Xvfb), read with xwininfo.
set -u
KOLMAR="$1"
source "$(dirname "$0")/desktop_session.sh"
"$KOLMAR" >/dev/null 2>&1 &
pids+=($!)
until_true frame_at_origin || { echo "the window's frame is at $(frame || echo ?), not at 0,0"; exit 1; }
echo "frame at 0,0"
