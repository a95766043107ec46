#!/usr/bin/env bash
# Builds with AddressSanitizer and UBSan into build/asan/ and runs the test suite there; any
# sanitizer report ends the offending process with a failure. The launchers are built without
# sanitizers (they link statically); scripts/fuzz.sh covers their logic. With -LE x11 only the
# programs of the tests that need no X server are built. ccache is used when it is installed.
# Usage: scripts/sanitize.sh [CTEST-OPTIONS...]   (e.g. -LE x11 leaves out the X11 tests)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/asan"
cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache || true)" >/dev/null
target=all
[[ " $* " == *" -LE x11 "* ]] && target=vesk_tests_without_x11
cmake --build "$out" -j"$(nproc)" --target "$target"
# Leak checking is off: Qt, fontconfig and the X libraries keep global allocations until exit.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Tests without an X server run side by side; the X11 tests take turns (they share one).
"$top/scripts/x11-session.sh" ctest --test-dir "$out" --output-on-failure --timeout 900 \
    -j"$(nproc)" "$@"
