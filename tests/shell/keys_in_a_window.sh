#!/usr/bin/env bash
# In a real window under a window manager (openbox on Xvfb), driven with
# xdotool: PageDown steps a demonstration on, PageUp brings back exactly the
# picture before (xwd of the window), F11 fills the screen and Escape leaves it.
set -u
KOLMAR="$1" EXAMPLES="$2"
source "$(dirname "$0")/desktop_session.sh"
"$KOLMAR" "$EXAMPLES/square-with-centre.txt" >/dev/null 2>&1 &
pids+=($!)
wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --name "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ" 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window"; exit 1; }
sleep 0.5
fail() { echo "$1"; exit 1; }
shot() { sleep 0.4; xwd -silent -id "$wid" > "$dir/$1"; }
# Convex Hull > Grahem, through the menu bar of the window at the screen's corner
xdotool mousemove 80 31 click 1
sleep 0.4
xdotool mousemove 80 72 click 1
shot start
xdotool key Next
shot one
xdotool key Next
shot two
xdotool key Prior
shot back
cmp -s "$dir/start" "$dir/one" && fail "PageDown did not step on"
cmp -s "$dir/one" "$dir/two" && fail "the second PageDown did not step on"
cmp -s "$dir/one" "$dir/back" || fail "PageUp did not bring back the picture before"
# the window is made anew for full screen: found again by its title
size() {
  wid=$(xdotool search --onlyvisible --name "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ" 2>/dev/null | head -1)
  [ -n "$wid" ] && xwininfo -id "$wid" | sed -n 's/.*Width: *//p;s/.*Height: *//p' | tr '\n' x
}
# waits up to 10 s for the window to be (=) or not to be (!=) of the screen's size
until_size() {
  for _ in $(seq 100); do
    s=$(size)
    if [ "$1" = "=" ]; then [ "$s" = "1280x1024x" ] && return 0; else [ "$s" != "1280x1024x" ] && return 0; fi
    sleep 0.1
  done
  return 1
}
xdotool key F11
until_size = || fail "full screen is $(size), not the screen's 1280x1024"
xdotool key Escape
until_size != || fail "Escape did not leave full screen"
size=$(size)
echo "PageDown, PageUp, F11 and Escape work in a real window (window $size)"
