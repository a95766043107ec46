#!/usr/bin/env bash
# Runs a command on this machine cut down to a plain desktop's libraries: in a private mount
# namespace the system library folder shows only the libraries that desktop-libs.txt lists and
# those the named tools need, and the system's Qt data folder is empty. Whatever else the
# command loads must come from its own folder, else the dynamic loader or Qt fails.
# Usage: desktop_only.sh WORK_DIR DESKTOP_LIBS [TOOL...] -- COMMAND [ARGS...]
# WORK_DIR (empty, kept by the caller) holds the view; the first line printed is the process id
# of COMMAND.
set -euo pipefail
work=$1
desktop_libs=$2
shift 2
tools=()
while (($#)) && [ "$1" != "--" ]; do
    tools+=("$1")
    shift
done
shift

names=$(sed -n 's/^[^#][^:]*://p' "$desktop_libs")
for tool in "${tools[@]}"; do
    names+=" $(ldd "$(command -v "$tool")" | awk '/=>/ { print $1 }')"
done

inner() {
    local libdir=/usr/lib/x86_64-linux-gnu
    mkdir -p "$work/system" "$work/view"
    mount --bind "$libdir" "$work/system"
    for name in $names; do
        if [ -e "$work/system/$name" ]; then
            ln -sf "$work/system/$name" "$work/view/$name"
        fi
    done
    if [ -d /usr/share/qt6 ]; then
        mount -t tmpfs none /usr/share/qt6
    fi
    # Last: from here on, only the listed libraries can be loaded.
    mount --bind "$work/view" "$libdir"
    echo $$
    exec "$@"
}

# Root enters a mount namespace directly; another user needs a user namespace for it.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
export work names
export -f inner
exec unshare --mount --propagation private "${as_root[@]}" --fork --kill-child bash -c 'inner "$@"' inner "$@"
