#!/usr/bin/env bash
# The window's frame, caption bar included, starts at the screen's top-left
# corner under a real window manager (openbox on Xvfb), read with xwininfo.
set -u
KOLMAR="$1"
dir=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait "${pids[@]}" 2>/dev/null; rm -rf "$dir"' EXIT
exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$dir/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
# until the window manager runs
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
sleep 1 # and has settled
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
