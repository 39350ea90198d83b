#!/usr/bin/env bash
# The set-up prints one line a stage; a stage that fails names its log and
# shows its last lines.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(BUILD_DIR="$dir" bash -c "source '$1/tools/setup.sh' -DCMAKE_CXX_COMPILER=/nonexistent/c++" 2>&1)
status=$?
echo "$out"
[ $status -ne 0 ] && echo "$out" | grep -q "setup: failed" && echo "$out" | grep -q "$dir/setup.log" &&
  [ "$(echo "$out" | wc -l)" -le 40 ]
