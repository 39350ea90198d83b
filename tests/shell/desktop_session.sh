# Sourced by the tests that need a real window: starts Xvfb (1280x1024, or
# $SCREEN as WIDTHxHEIGHTxDEPTH) and
# openbox, exports DISPLAY, and stops them (and whatever the test added to
# `pids`) when the test ends. `dir` is a scratch folder, removed then too.
dir=$(mktemp -d)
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
# until the window manager runs
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
sleep 1 # and has settled
