#!/usr/bin/env bash
# The Algorithm panel open in a real window under a window manager, on a
# screen of WIDTHxHEIGHT: started with the given options (--scale 2.5), and
# after F11 when asked, the panel's frame lies wholly on the screen; in
# full screen the picture keeps a factor of at least LEAST.
# panel_on_screen.sh KOLMAR EXAMPLES WIDTHxHEIGHT F11|- LEAST [OPTION...]
set -u
KOLMAR="$1" EXAMPLES="$(cd "$2" && pwd)" SIZE="$3" F11="$4" LEAST="$5"
shift 5
SCREEN="${SIZE}x24" source "$(dirname "$0")/desktop_session.sh"
fail() { echo "$1"; exit 1; }
mkdir -p "$XDG_CONFIG_HOME/kolmar"
printf '[General]\nalgorithm=true\n' > "$XDG_CONFIG_HOME/kolmar/kolmar.conf"
"$KOLMAR" --lang ru "$@" "$EXAMPLES/jarvis-many-steps.json" >/dev/null 2>"$dir/err" &
pids+=($!)
panel() { xdotool search --onlyvisible --name "^Алгоритм$" 2>/dev/null | head -1; }
until_true frame "Алгоритм" >/dev/null || fail "no panel framed: $(cat "$dir/err")"
# the panel's frame: its left, top, right and bottom edges
edges() {
  local info
  info=$(xwininfo -id "$(xwininfo -tree -id "$(panel)" | sed -n 's/.*Parent window id: *\(0x[0-9a-f]*\).*/\1/p')")
  echo "$info" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
                      END {print x, y, x + w, y + h}'
}
W=${SIZE%x*} H=${SIZE#*x}
on_screen() { edges | awk -v W="$W" -v H="$H" '{ exit !($1 >= 0 && $2 >= 0 && $3 <= W && $4 <= H) }'; }
if [ "$F11" = F11 ]; then
  wid=$(xdotool search --onlyvisible --name "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ" | head -1)
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1
  xdotool key --window "$wid" F11
  until_true grep -q "^full screen at" "$dir/err" || fail "F11 printed no factor"
  factor=$(sed -n 's/^full screen at \([0-9.]*\)$/\1/p' "$dir/err" | tail -1)
  awk -v f="$factor" -v l="$LEAST" 'BEGIN { exit !(f >= l) }' || fail "full screen at only $factor with the panel"
fi
until_true on_screen || fail "the panel's frame $(edges) is not on the $SIZE screen"
echo "the panel on $SIZE ($F11 $*) stands at $(edges)${factor:+, the picture at $factor}"
