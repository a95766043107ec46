#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build/fuzz/ and runs each for the
# given time, starting from its seed files; any crash, sanitizer report or broken check fails.
# Usage: scripts/fuzz.sh [seconds-per-target]   (default 60)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
"$top/scripts/install-missing.sh" clang libclang-rt-14-dev
out="$top/build/fuzz"
cmake -S "$top" -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVESK_FUZZ=ON >/dev/null
targets=(lines command_line jdk_ini source_naming cp1251 word_lists launcher)
cmake --build "$out" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
for t in "${targets[@]}"; do
    # New inputs go to a scratch corpus; the seed files in the repository stay as they are.
    work="$out/corpus/$t"
    mkdir -p "$work" "$out/findings/$t"
    echo "== fuzz_$t for ${seconds}s"
    if ! "$out/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/findings/$t/" \
        "$work" "$top/tests/fuzz/corpus/$t" 2>"$out/fuzz_$t.log"; then
        failed+=("$t")
        tail -n 40 "$out/fuzz_$t.log"
    fi
    grep -E '^stat::number_of_executed_units|^stat::new_units_added|^#[0-9]+.*DONE' \
        "$out/fuzz_$t.log" || true
done
if ((${#failed[@]})); then
    echo "findings in: ${failed[*]} (inputs under $out/findings/)" >&2
    exit 1
fi
echo "no findings"
