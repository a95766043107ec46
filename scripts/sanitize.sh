#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan into build/asan/ and runs the whole test
# suite there; any sanitizer report ends the offending process with a failure. The launchers are
# built without sanitizers (they link statically); scripts/fuzz.sh covers their logic.
# Usage: scripts/sanitize.sh [CTEST-OPTIONS...]   (e.g. -LE x11 leaves out the X11 tests)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/asan"
cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_SANITIZE=ON >/dev/null
cmake --build "$out" -j"$(nproc)"
# Leak checking is off: Qt, fontconfig and the X libraries keep global allocations until exit.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$top/scripts/x11-session.sh" ctest --test-dir "$out" --output-on-failure --timeout 900 "$@"
