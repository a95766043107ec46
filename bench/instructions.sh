#!/usr/bin/env bash
# Instructions a program executes from its start until it asks the X server to map its first
# window, counted by callgrind: unlike wall time, the count repeats to a few hundred thousand
# whatever else the machine does. Needs DISPLAY (a bare X server, as bench/run.sh starts one) and
# valgrind. Usage: bench/instructions.sh PROGRAM [ARGS...]; prints the count.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
wait_map="$top/build/bench/map_wait"
[ -x "$wait_map" ] || {
    mkdir -p "$(dirname "$wait_map")"
    cc -O2 -o "$wait_map" "$top/bench/map_wait.c" -lxcb
}
# Counted up to the first call of xcb_map_window: callgrind writes what it has counted so far to
# the file ending in ".1" and goes on; map_wait ends the program once the window is mapped.
"$wait_map" valgrind --tool=callgrind --dump-before=xcb_map_window \
    --callgrind-out-file="$out/callgrind.%p" "$@" >/dev/null
dump=$(ls "$out"/callgrind.*.1 2>/dev/null | head -1)
if [ -z "$dump" ]; then
    echo "instructions.sh: no window was mapped" >&2
    exit 1
fi
awk '/^(summary|totals):/ {print $2; exit}' "$dump"
