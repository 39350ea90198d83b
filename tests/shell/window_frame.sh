#!/usr/bin/env bash
# The window's frame, caption bar included, starts at the screen's top-left
# corner under a real window manager (openbox on Xvfb), read with xwininfo.
set -u
KOLMAR="$1"
source "$(dirname "$0")/desktop_session.sh"
"$KOLMAR" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 150); do
  # the frame is the window manager's parent of the program's window
  parent=$(xwininfo -tree -name "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ" 2>/dev/null |
           sed -n 's/.*Parent window id: *\(0x[0-9a-f]*\).*/\1/p')
  [ -n "$parent" ] || { sleep 0.1; continue; }
  info=$(xwininfo -id "$parent" 2>/dev/null)
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  [ "$x" = 0 ] && [ "$y" = 0 ] && { echo "frame at 0,0"; exit 0; }
  sleep 0.1
done
echo "the window's frame is at ${x:-?},${y:-?}, not at 0,0"
exit 1
