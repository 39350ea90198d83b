#!/usr/bin/env bash
# Full screen on a common projector's 1280x800 under a window manager: F11
# shows the drawing at the largest real factor that fits with the menu bar,
# says the factor on standard error, and the screen shows the drawing as the
# core draws it at that factor (drawn, not enlarged pixels).
set -u
KOLMAR="$1" EXAMPLES="$(cd "$2" && pwd)"
SCREEN=1280x800x24 source "$(dirname "$0")/desktop_session.sh"
export XDG_CONFIG_HOME="$dir/config"
fail() { echo "$1"; exit 1; }
"$KOLMAR" --lang ru --scale 1 "$EXAMPLES/square-with-centre.txt" >/dev/null 2>"$dir/err" &
pids+=($!)
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --onlyvisible --name "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window"
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
xdotool key --window "$wid" F11
factor=""
for _ in $(seq 100); do
  factor=$(sed -n 's/^full screen at \([0-9.]*\)$/\1/p' "$dir/err")
  [ -n "$factor" ] && break
  sleep 0.1
done
[ -n "$factor" ] || fail "F11 printed no factor: $(cat "$dir/err")"
awk -v f="$factor" 'BEGIN { exit !(f >= 1.7) }' || fail "full screen at only $factor"
cat > "$dir/draw.kolmar" <<END
answer $EXAMPLES/square-with-centre.txt
menu File
canvas $dir/drawn.png $factor
END
"$KOLMAR" --lang ru --script "$dir/draw.kolmar" >/dev/null || fail "the script failed"
# waits up to 15 s for the window to show the drawing
# (the window, found again by its title: full screen maps it anew)
for _ in $(seq 50); do
  wid=$(xdotool search --onlyvisible --name "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ" 2>/dev/null | head -1)
  [ -n "$wid" ] && xwd -silent -id "$wid" > "$dir/screen.xwd" 2>/dev/null &&
  if /usr/bin/python3 - "$dir/screen.xwd" "$dir/drawn.png" "$factor" <<'PY'
import struct, sys
from PIL import Image
data = open(sys.argv[1], "rb").read()
if len(data) < 100:
    sys.exit(1)  # not taken whole: again
h = struct.unpack(">25I", data[:100])
size, width, height, bpl, ncolors = h[0], h[4], h[5], h[12], h[19]
pixels = data[size + 12 * ncolors:]
screen = Image.frombuffer("RGBX", (width, height), pixels, "raw", "BGRX", bpl, 1).convert("RGB")
drawn = Image.open(sys.argv[2]).convert("RGB")
# the drawing area, above the panels that lie over the canvas's lowest rows
drawn = drawn.crop((0, 0, drawn.width, int(341 * float(sys.argv[3]))))
# the drawing's middle row, found on the screen, places the whole drawing
row = drawn.crop((0, drawn.height // 2, drawn.width, drawn.height // 2 + 1)).tobytes()
raw = screen.tobytes()
for y in range(height):
    x = raw[y * width * 3:(y + 1) * width * 3].find(row)
    while x >= 0 and x % 3:
        x = raw[y * width * 3:(y + 1) * width * 3].find(row, x + 1)
    if x < 0:
        continue
    left, top = x // 3, y - drawn.height // 2
    if top >= 0 and screen.crop((left, top, left + drawn.width, top + drawn.height)).tobytes() == drawn.tobytes():
        sys.exit(0)
sys.exit(1)
PY
  then
    echo "F11 on 1280x800 shows the drawing at $factor, drawn at that factor"
    exit 0
  fi
  sleep 0.3
done
fail "the screen does not show the drawing as drawn at $factor"
