#!/usr/bin/env bash
# Installs what is missing (apt-get, as root or via sudo) and builds into build/.
# Usage: scripts/setup.sh ide    build and run packages; builds only the IDE folder build/vesk-mini/
#        scripts/setup.sh all    also the test packages; builds everything, tests included
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-all}
lists=("$top/scripts/packages-build.txt" "$top/scripts/packages-run.txt")
[ "$what" = all ] && lists+=("$top/scripts/packages-test.txt")
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "${lists[@]}" | grep -v '^$')
"$top/scripts/install-missing.sh" "${wanted[@]}"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$what" = all ]; then
    cmake --build "$top/build" -j"$(nproc)"
else
    cmake --build "$top/build" -j"$(nproc)" --target Vesk-mini
fi
