#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb on a free display, the openbox window manager
# (so focus and polite closing work as on a desktop) and, for clipboard tests, nothing else.
# Usage: scripts/x11-session.sh COMMAND [ARGS...]
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 1600x900x24 -nolisten tcp 5>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$fifo"
rm -f "$fifo"
export DISPLAY=":$display"
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR="$runtime"
openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
    kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
# Wait until the window manager has taken the screen.
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
set +e
"$@"
status=$?
exit $status
