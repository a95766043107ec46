#!/usr/bin/env bash
# Installs what is missing from scripts/packages.txt (apt-get, as root or via sudo) and builds
# the IDE into build/vesk-mini/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$top/scripts/packages.txt" | grep -v '^$')
"$top/scripts/install-missing.sh" "${wanted[@]}"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j"$(nproc)"
