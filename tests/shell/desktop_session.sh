# Sourced by the tests that need a real window: starts Xvfb (1280x1024, or
# $SCREEN as WIDTHxHEIGHTxDEPTH) and
# openbox, exports DISPLAY, and stops them (and whatever the test added to
# `pids`) when the test ends. `dir` is a scratch folder, removed then too;
# the program's settings live in it.
dir=$(mktemp -d)
export XDG_CONFIG_HOME="$dir/config"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait "${pids[@]}" 2>/dev/null; rm -rf "$dir"' EXIT
exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x1024x24}" >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$dir/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
# Polls a command every 0.1 s until it succeeds, for at most 15 s.
until_true() {
  for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done
  return 1
}
# "X,Y": where the window manager's frame of the window named $1 (the
# program's by default) stands: the frame is the window's parent. Nothing
# before the window is framed.
TITLE="МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ"
frame() {
  local tree root parent info
  tree=$(xwininfo -tree -name "${1:-$TITLE}" 2>/dev/null)
  root=$(echo "$tree" | sed -n 's/.*Root window id: *\(0x[0-9a-f]*\).*/\1/p')
  parent=$(echo "$tree" | sed -n 's/.*Parent window id: *\(0x[0-9a-f]*\).*/\1/p')
  [ -n "$parent" ] && [ "$parent" != "$root" ] || return 1
  info=$(xwininfo -id "$parent" 2>/dev/null) || return 1
  echo "$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p'),$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')"
}
frame_at_origin() { [ "$(frame)" = "0,0" ]; }
# until the window manager frames windows: a probe window framed, then closed
xlogo -name probe -geometry 20x20 >/dev/null 2>&1 &
probe=$!
until_true frame probe >/dev/null
kill $probe; wait $probe 2>/dev/null
