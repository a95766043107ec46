#!/usr/bin/env bash
# Sets up, builds and runs every test: the window and terminal tests inside a private X session.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" all
clang-format --dry-run --Werror $(git -C "$top" ls-files '*.cpp' '*.h' | sed "s|^|$top/|")
# Tests without an X server run side by side; the X11 tests take turns (they share one).
"$top/scripts/x11-session.sh" ctest --test-dir "$top/build" --output-on-failure --timeout 600 \
    -j"$(nproc)"
