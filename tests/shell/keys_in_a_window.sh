#!/usr/bin/env bash
# In a real window under a window manager (openbox on Xvfb), driven with
# xdotool: PageDown steps a demonstration on, PageUp brings back exactly the
# picture before (xwd of the window), F11 fills the screen and Escape leaves
# it, the window's frame back on the screen. Every step waits for what it
# expects to see, never a fixed time.
set -u
KOLMAR="$1" EXAMPLES="$2"
source "$(dirname "$0")/desktop_session.sh"
"$KOLMAR" "$EXAMPLES/square-with-centre.txt" >/dev/null 2>&1 &
pids+=($!)
fail() { echo "$1"; exit 1; }
until_true frame_at_origin || fail "no window framed at the screen's corner (frame: $(frame))"
wid=$(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | head -1)
[ -n "$wid" ] || fail "no window"
grab() { xwd -silent -id "$wid" > "$dir/$1"; }
# A shot once the picture has changed from `before` and stands still: two
# grabs 0.1 s apart alike.
settled() { grab now && ! cmp -s "$dir/now" "$dir/$before" && sleep 0.1 && grab again && cmp -s "$dir/now" "$dir/again"; }
shot() {
  before="$2"
  until_true settled || fail "$1: the picture did not change"
  mv "$dir/now" "$dir/$1"
}
# the window as it stands, once it has drawn its points: a grab that stays the same
until_true bash -c "xwd -silent -id $wid > '$dir/a' && sleep 0.2 && xwd -silent -id $wid > '$dir/b' && cmp -s '$dir/a' '$dir/b'"
grab idle
# Convex Hull > Grahem, through the menu bar of the window at the screen's corner
menu_open() { [ "$(xdotool search --onlyvisible --class kolmar 2>/dev/null | wc -l)" -gt 1 ]; }
xdotool mousemove 80 31 click 1
until_true menu_open || fail "the Convex Hull menu did not open"
xdotool mousemove 80 72 click 1
shot start idle
xdotool key Next
shot one start
xdotool key Next
shot two one
xdotool key Prior
shot back two
cmp -s "$dir/one" "$dir/back" || fail "PageUp did not bring back the picture before"
# the window is made anew for full screen: found again by its title
size() {
  wid=$(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | head -1)
  [ -n "$wid" ] && xwininfo -id "$wid" | sed -n 's/.*Width: *//p;s/.*Height: *//p' | tr '\n' x
}
full() { [ "$(size)" = "1280x1024x" ]; }
normal() { s=$(size) && [ -n "$s" ] && [ "$s" != "1280x1024x" ]; }
xdotool key F11
until_true full || fail "full screen is $(size), not the screen's 1280x1024"
xdotool key Escape
until_true normal || fail "Escape did not leave full screen"
until_true frame_at_origin || fail "after full screen the window's frame is at $(frame), not at 0,0"
xdotool key F11
until_true full || fail "full screen again is $(size)"
xdotool key F11
until_true normal || fail "F11 did not leave full screen"
until_true frame_at_origin || fail "after F11 the window's frame is at $(frame), not at 0,0"
echo "PageDown, PageUp, F11 and Escape work in a real window (window $(size)), its frame at 0,0"
