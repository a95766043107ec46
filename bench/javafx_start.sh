#!/usr/bin/env bash
# The start of a console program with the JavaFX row chosen in both option lists, as the IDE
# runs it now (without the JavaFX options, which only JavaFX programs get) against before (with
# them): the run script the IDE writes, timed in neighbouring pairs with alternating order.
# Prints the medians and their ratio and puts that line into bench/RESULTS.md.
# Usage: bench/javafx_start.sh [pairs]   (default 41; needs javac, java and openjfx)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
pairs=${1:-41}
lib=/usr/share/openjfx/lib
[ -e "$lib/javafx.controls.jar" ] || "$top/scripts/install-missing.sh" openjfx
"$top/scripts/install-missing.sh" python3
[ -d "$top/build" ] || cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target vesk_run_scripts >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'public class Hello {\n    public static void main(String[] args) {\n        System.out.println("hi");\n    }\n}\n' >"$work/Hello.java"
javac -d "$work" "$work/Hello.java"
"$top/build/bench/javafx/vesk_run_scripts" "$work" "$lib"

line=$(python3 - "$work" "$pairs" <<'PY'
import statistics, subprocess, sys, time
work, pairs = sys.argv[1], int(sys.argv[2])
def timed(script):
    t = time.perf_counter()
    # The script ends with "read p": an empty input lets it end at once (with status 1).
    run = subprocess.run(["bash", script], cwd=work, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - t
    # A run that did not get as far as the program's output times nothing worth comparing.
    if b"\nhi\n" not in run.stdout:
        sys.exit(script + " did not run the program")
    return elapsed
now, before = work + "/now.sh", work + "/before.sh"
for _ in range(3):  # warm the file cache and the JVM's shared archive
    timed(now), timed(before)
n, b = [], []
for i in range(pairs):
    if i % 2 == 0:
        n.append(timed(now)); b.append(timed(before))
    else:
        b.append(timed(before)); n.append(timed(now))
mn, mb = statistics.median(n), statistics.median(b)
print(f"Console program with the JavaFX row chosen (run script, {pairs} neighbouring pairs): "
      f"before (JavaFX options for every program) {mb * 1000:.0f} ms, now {mn * 1000:.0f} ms "
      f"(medians); now/before {mn / mb:.2f}.")
PY
)
echo "$line"
results="$top/bench/RESULTS.md"
if [ -f "$results" ]; then
    grep -v '^Console program with the JavaFX row chosen' "$results" >"$work/results"
    if [ -n "$(tail -c1 "$work/results")" ]; then echo >>"$work/results"; fi
    printf '\n%s\n' "$line" >>"$work/results"
    cat -s "$work/results" >"$results"
fi
