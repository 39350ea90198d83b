#!/usr/bin/env bash
# kolmar POINTFILE (or LESSON.json) opens the window with the file loaded; a
# file that cannot be read opens the window with the same message box as
# Points > File (a second window with the program's title).
set -u
KOLMAR="$1" EXAMPLES="$2"
source "$(dirname "$0")/desktop_session.sh"
windows() { xwininfo -root -tree 2>/dev/null | grep -c "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ"; }
printf '3 1 2 x' > "$dir/bad.txt"
printf '{"kolmar":1,"points":[[20,110],[340,110],[180,270]],"algorithm":"jarvis","presses":3,"practice":false}' > "$dir/started.json"
printf '{"kolmar":1}' > "$dir/bad.json"
for case in "$EXAMPLES/square-with-centre.txt 1" "$dir/bad.txt 2" "$dir/started.json 1" "$dir/bad.json 2"; do
  set -- $case
  "$KOLMAR" "$1" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 30); do [ "$(windows)" = "$2" ] && break; sleep 0.1; done
  sleep 0.5
  got=$(windows)
  kill $pid; wait $pid 2>/dev/null
  [ "$got" = "$2" ] || { echo "$1: $got windows, not $2"; exit 1; }
  echo "$1: $got window(s)"
done
