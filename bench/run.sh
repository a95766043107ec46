#!/usr/bin/env bash
# Benchmarks of the IDE against the floor (a bare Qt 6 + QScintilla window) and Geany.
# Usage: bench/run.sh [runs]   (default 15). Writes bench/RESULTS.md.
#        bench/run.sh --start-up [runs]   only the paired start-up and its instructions, printed
#        with the machine's load (RESULTS.md is left alone).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
start_only=false
if [ "${1:-}" = "--start-up" ]; then
    start_only=true
    shift
fi
runs=${1:-15}
"$top/scripts/install-missing.sh" geany hyperfine libxcb1-dev python3 openbox parcellite wmctrl xdotool xclip valgrind
[ -x "$top/build/vesk-mini/Vesk-mini" ] || "$top/scripts/setup.sh"
out="$top/build/bench"
mkdir -p "$out"
cmake -S "$top/bench/floor" -B "$out/floor" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/floor" >/dev/null
cc -O2 -o "$out/map_wait" "$top/bench/map_wait.c" -lxcb

work=$(mktemp -d)
trap 'rm -rf "$work"; kill $xvfb 2>/dev/null || true' EXIT
# A bare X server: without a window manager top-level windows map straight onto the root. It
# is never reset: a reset when a measured program's connection closes refused the next one.
fifo="$work/fifo"
mkfifo "$fifo"
Xvfb -displayfd 5 -noreset -screen 0 1600x900x24 -nolisten tcp 5>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$fifo"
export DISPLAY=":$display" XDG_RUNTIME_DIR="$work"
export HOME="$work/home"
mkdir -p "$HOME"

java_file() { # lines -> file
    local n=$1 f="$work/Big$1.java"
    {
        echo "import java.util.Scanner;"
        echo "public class Big$n {"
        for ((i = 3; i < n - 1; i += 3)); do
            echo "    // строка $i"
            echo "    static int f$i(int a) { return a * $i + \"x\".length(); }"
            echo "    @Deprecated static String s$i = \"text $i\";"
        done
        echo "}"
    } >"$f"
    echo "$f"
}
f30=$(java_file 30)

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
measure() { # name runs cmd... -> prints "median_ms median_rss_kib max_hwm_kib"
    local name=$1 n=$2
    shift 2
    local ms=() rss=() hwm=()
    for ((r = 0; r < n; r++)); do
        line=$("$out/map_wait" "$@")
        ms+=("$(sed -E 's/.*map_ms=([0-9.]+).*/\1/' <<<"$line")")
        rss+=("$(sed -E 's/.*rss_kib=([0-9]+).*/\1/' <<<"$line")")
        hwm+=("$(sed -E 's/.*hwm_kib=([0-9]+).*/\1/' <<<"$line")")
    done
    echo "$(printf '%s\n' "${ms[@]}" | median) $(printf '%s\n' "${rss[@]}" | median) $(printf '%s\n' "${hwm[@]}" | sort -n | tail -1)"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

ide="$top/build/vesk-mini/Vesk-mini"
floor="$out/floor/floor"
# The IDE and the floor in neighbouring runs, alternating which goes first: the ratio is the
# median of the pairs' ratios, so that the machine's slow and fast moments fall on both alike.
# Also the medians of the main thread's off-CPU share, of its blocked share and of its processor
# time, with the median ratio of that time within the pairs (see map_wait.c).
paired() { # runs file -> "ide_ms ide_rss floor_ms floor_rss ratio ide_off floor_off ide_blk floor_blk ide_run floor_run run_ratio"
    local n=$1 file=$2 a b
    local ims=() irss=() fms=() frss=() ratios=() ioff=() foff=() iblk=() fblk=() irun=() frun=() rratios=()
    for ((r = 0; r < n; r++)); do
        if ((r % 2 == 0)); then
            a=$("$out/map_wait" "$ide" "$file")
            b=$("$out/map_wait" "$floor" "$file")
        else
            b=$("$out/map_wait" "$floor" "$file")
            a=$("$out/map_wait" "$ide" "$file")
        fi
        ims+=("$(sed -E 's/.*map_ms=([0-9.]+).*/\1/' <<<"$a")")
        irss+=("$(sed -E 's/.*rss_kib=([0-9]+).*/\1/' <<<"$a")")
        fms+=("$(sed -E 's/.*map_ms=([0-9.]+).*/\1/' <<<"$b")")
        frss+=("$(sed -E 's/.*rss_kib=([0-9]+).*/\1/' <<<"$b")")
        ioff+=("$(sed -E 's/.*offcpu=([-0-9.]+).*/\1/' <<<"$a")")
        foff+=("$(sed -E 's/.*offcpu=([-0-9.]+).*/\1/' <<<"$b")")
        iblk+=("$(sed -E 's/.*blocked=([-0-9.]+).*/\1/' <<<"$a")")
        fblk+=("$(sed -E 's/.*blocked=([-0-9.]+).*/\1/' <<<"$b")")
        irun+=("$(sed -E 's/.*run_ms=([-0-9.]+).*/\1/' <<<"$a")")
        frun+=("$(sed -E 's/.*run_ms=([-0-9.]+).*/\1/' <<<"$b")")
        ratios+=("$(ratio "${ims[-1]}" "${fms[-1]}")")
        rratios+=("$(awk -v a="${irun[-1]}" -v b="${frun[-1]}" 'BEGIN {printf "%.3f", a / b}')")
    done
    echo "$(printf '%s\n' "${ims[@]}" | median) $(printf '%s\n' "${irss[@]}" | median)" \
        "$(printf '%s\n' "${fms[@]}" | median) $(printf '%s\n' "${frss[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)" \
        "$(printf '%s\n' "${ioff[@]}" | median)" "$(printf '%s\n' "${foff[@]}" | median)" \
        "$(printf '%s\n' "${iblk[@]}" | median)" "$(printf '%s\n' "${fblk[@]}" | median)" \
        "$(printf '%s\n' "${irun[@]}" | median)" "$(printf '%s\n' "${frun[@]}" | median)" \
        "$(printf '%s\n' "${rratios[@]}" | median)"
}
load() { cut -d' ' -f1-3 /proc/loadavg; }
if $start_only; then
    load_before=$(load)
    read -r ide_ms _ floor_ms _ start_ratio ide_off floor_off ide_blk floor_blk ide_run floor_run run_ratio < <(paired "$((runs * 2 + 1))" "$f30")
    load_paired=$(load)
    "$top/bench/instructions.sh" "$ide" "$f30" >/dev/null
    "$top/bench/instructions.sh" "$floor" "$f30" >/dev/null
    ide_ir=$("$top/bench/instructions.sh" "$ide" "$f30")
    floor_ir=$("$top/bench/instructions.sh" "$floor" "$f30")
    echo "load average (1, 5, 15 min) before: $load_before, after the pairs: $load_paired, after the counts: $(load)"
    echo "start-up to window mapped, 30-line file, $((runs * 2 + 1)) neighbouring pairs: IDE ${ide_ms} ms, floor ${floor_ms} ms, median pair ratio ${start_ratio}"
    echo "main thread off the CPU / blocked: IDE ${ide_off} / ${ide_blk}, floor ${floor_off} / ${floor_blk}"
    echo "main thread's processor time to window mapped: IDE ${ide_run} ms, floor ${floor_run} ms, median pair ratio ${run_ratio}"
    echo "instructions to window mapped: IDE ${ide_ir}, floor ${floor_ir}, ratio $(awk -v a="$ide_ir" -v b="$floor_ir" 'BEGIN {printf "%.3f", a / b}')"
    exit 0
fi
f100k=$(java_file 100000)
f1m=$(java_file 1000000)
read -r ide_ms ide_rss floor_ms floor_rss start_ratio ide_off floor_off ide_blk floor_blk ide_run floor_run run_ratio < <(paired "$((runs * 2 + 1))" "$f30")
read -r geany_ms geany_rss _ < <(measure geany "$runs" geany -i -c "$work/geany" "$f30")
read -r ide100_ms _ floor100_ms _ big_ratio _ < <(paired "$runs" "$f100k")
read -r _ _ ide1m_hwm < <(measure ide1m 3 "$ide" "$f1m")
# The same start-up counted in instructions (callgrind), which this machine's noise does not
# blur: from the program's start to its request to map the window. A first run of each warms
# the caches of fonts and files.
"$top/bench/instructions.sh" "$ide" "$f30" >/dev/null
"$top/bench/instructions.sh" "$floor" "$f30" >/dev/null
ide_ir=$("$top/bench/instructions.sh" "$ide" "$f30")
floor_ir=$("$top/bench/instructions.sh" "$floor" "$f30")

# The launcher against java run directly, on a compiled hello program, in alternating pairs so
# that a busy moment of the machine falls on both alike. Then its own cost alone: the same pair
# with a "JDK" whose java is /bin/true.
launcher="$top/build/vesk-mini/Запуск0"
launcher_line="(launcher not built)"
if [ -x "$launcher" ]; then
    mkdir -p "$work/app" "$work/nojdk/bin" "$work/app2"
    printf 'public class Hello { public static void main(String[] a) { System.out.println("hi"); } }\n' >"$work/app/Hello.java"
    javac -d "$work/app" "$work/app/Hello.java"
    cp "$launcher" "$work/app/Запуск"
    printf '\nHello\n\n' >"$work/app/init.ini"
    ln -s /bin/true "$work/nojdk/bin/java"
    cp "$launcher" "$work/app2/Запуск"
    printf '%s\nHello\n\n' "$work/nojdk" >"$work/app2/init.ini"
    launcher_line=$(python3 - "$runs" "$work" <<'PY'
import statistics, subprocess, sys, time
runs, work = int(sys.argv[1]), sys.argv[2]
def timed(cmd, cwd):
    t = time.perf_counter()
    subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - t) * 1000
# Java's start-up time here is bimodal (the two cores' load), so a median of each side alone
# jumps between the modes; the ratio within each pair of neighbouring runs does not.
def pairs(direct, launcher, cwd, n):
    d, l, r = [], [], []
    for i in range(n):
        if i % 2 == 0:
            a = timed(direct, cwd)
            b = timed(launcher, cwd)
        else:
            b = timed(launcher, cwd)
            a = timed(direct, cwd)
        d.append(a)
        l.append(b)
        r.append(b / a)
    return statistics.median(d), statistics.median(l), statistics.median(r)
java = ["java", "-classpath", work + "/app/", "Hello"]
pairs(java, [work + "/app/Запуск"], work + "/app", 3)
d, l, r = pairs(java, [work + "/app/Запуск"], work + "/app", max(150, runs * 10))
td, tl, _ = pairs([work + "/nojdk/bin/java"], [work + "/app2/Запуск"], work + "/app2", 200)
print(f"java directly {d:.1f} ms, through the launcher {l:.1f} ms (medians), median ratio of "
      f"{max(150, runs * 10)} neighbouring pairs {r:.3f}; the launcher's own cost (java replaced "
      f"by /bin/true): {tl - td:.2f} ms")
PY
)
    launcher_size=$(stat -c %s "$launcher")
fi

# The compile-and-run command inside the IDE: source saved, script written, chmod waited for,
# terminal started.
command_line="(not built)"
if cmake --build "$top/build" --target vesk_command_time >/dev/null; then
    command_line=$("$top/build/bench/command/vesk_command_time" "$((runs * 3))")
fi

# The compiler checker inside the IDE, on files of 30, 300 and 3,000 lines with a type slip and
# a syntax slip: first marks after start against a cold javac, Save to marks with the checker
# warm, its memory after a hundred checks, and typing while checks run (a Markdown table).
diagnostics_table="(not built)"
if cmake --build "$top/build" --target vesk_diagnostics_time >/dev/null; then
    diagnostics_table=$("$top/build/bench/diagnostics/vesk_diagnostics_time" "$runs")
fi

# One line of 5 MB in the editor: its question on the screen, opening it anyway, and a key typed
# at its end, as the editor is and without colours (the quickest setting tried).
long_line="(not built)"
if cmake --build "$top/build" --target vesk_long_line_time >/dev/null; then
    long_line="editor as it is: $("$top/build/bench/command/vesk_long_line_time" 5 3 none);"
    long_line+=" without colours: $("$top/build/bench/command/vesk_long_line_time" 5 3 no-lexer)"
fi

# "Заменить все" inside the IDE on 10,000 and 1,000,000 lines with one match each, and the one
# undo after it, each until painted, paired with a bare QScintilla given the finished text.
replace_all="(not built)"
if cmake --build "$top/build" --target vesk_replace_all_time >/dev/null; then
    replace_all="$("$top/build/bench/command/vesk_replace_all_time" 10000 "$runs");"
    replace_all+=" $("$top/build/bench/command/vesk_replace_all_time" 1000000 3)"
fi

# The open file swapped for a link to a sparse 4 GB file, and a 4 GB file of the watched size
# with a newer time: the longest gap between ticks of a 10 ms timer in the IDE's window.
disk_watch="(not built)"
if cmake --build "$top/build" --target vesk_disk_watch_stall >/dev/null; then
    disk_watch="$("$top/build/bench/command/vesk_disk_watch_stall" 3)"
fi

# Closing the IDE with a clipboard manager running and the IDE owning the clipboard: from the
# window manager's close request to the process gone, the hand-over of the text included.
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
parcellite -n >/dev/null 2>&1 &
manager=$!
sleep 1
close_ms=()
handed=0
for ((r = 0; r < runs; r++)); do
    printf 'close %s' "$r" | xclip -selection clipboard
    "$ide" "$f30" >/dev/null 2>&1 &
    pid=$!
    wid=$(xdotool search --sync --onlyvisible --name "Big30.java$" | head -1)
    xdotool windowactivate --sync "$wid"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    # parcellite reads the clipboard on its own beat; give it time to see the copy.
    sleep 1.5
    t0=$(date +%s%N)
    wmctrl -i -c "$wid"
    wait "$pid" || true
    t1=$(date +%s%N)
    close_ms+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e6}')")
    # After the IDE has gone, the manager must hold the file's text.
    for _ in $(seq 30); do
        if xclip -selection clipboard -o 2>/dev/null | grep -q "public class Big30"; then
            handed=$((handed + 1))
            break
        fi
        sleep 0.1
    done
done
kill "$manager" "$wm" 2>/dev/null || true
close_median=$(printf '%s\n' "${close_ms[@]}" | median)

{
    echo "# Benchmark results"
    echo
    echo "Machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo), $(uname -r). Date: $(date -u +%F). Runs: $runs (medians)."
    echo
    echo "| What | Vesk-mini | Floor (bare Qt + QScintilla) | Geany | IDE/floor | Geany/IDE |"
    echo "|---|---|---|---|---|---|"
    echo "| start-up to window mapped, 30-line file | ${ide_ms} ms | ${floor_ms} ms | ${geany_ms} ms | ${start_ratio} | $(ratio "$geany_ms" "$ide_ms") |"
    echo "| share of that time the main thread was off the CPU / of it blocked (not waiting for a CPU) | ${ide_off} / ${ide_blk} | ${floor_off} / ${floor_blk} | | | |"
    echo "| the main thread's processor time to window mapped | ${ide_run} ms | ${floor_run} ms | | ${run_ratio} | |"
    echo "| instructions to window mapped (callgrind), 30-line file | $(awk -v n="$ide_ir" 'BEGIN {printf "%.1f M", n / 1e6}') | $(awk -v n="$floor_ir" 'BEGIN {printf "%.1f M", n / 1e6}') | | $(awk -v a="$ide_ir" -v b="$floor_ir" 'BEGIN {printf "%.3f", a / b}') | |"
    echo "| resident memory after start | $((ide_rss / 1024)) MiB | $((floor_rss / 1024)) MiB | $((geany_rss / 1024)) MiB | $(ratio "$ide_rss" "$floor_rss") | |"
    echo "| open a 100,000-line file to window mapped | ${ide100_ms} ms | ${floor100_ms} ms | | ${big_ratio} | |"
    echo "| peak memory with a 1,000,000-line file | $((ide1m_hwm / 1024)) MiB | | | | |"
    echo "| closing the IDE with a clipboard manager (parcellite) | ${close_median} ms | | | | |"
    echo
    echo "IDE/floor: the median of the ratios of neighbouring runs (alternating which starts first)."
    echo
    echo "Clipboard text kept by the manager after the IDE closed: ${handed} of ${runs} closings."
    echo
    echo "Compile-and-run command inside the IDE (terminal /bin/true): ${command_line}."
    echo
    echo "## Compiler checker"
    echo
    echo "${diagnostics_table}"
    echo
    echo "One 5 MB line in the editor (from the request to open it to its question painted, from that request through \"Открыть\" to the file painted, and one key at its end): ${long_line}."
    echo
    echo "Replace all, then one undo, each to the window painted (medians; ratios of neighbouring pairs against a bare QScintilla given the finished text in one change): ${replace_all}."
    echo
    echo "Disk watch, longest stall of the window (gap between ticks of a 10 ms timer; idle: the same wait with nothing to do): ${disk_watch}."
    echo
    echo "Launcher: $launcher_line; size ${launcher_size:-?} bytes."
} >"$top/bench/RESULTS.md"
# A console program's start with the JavaFX row chosen, now and before: adds its own line.
"$top/bench/javafx_start.sh" "$((runs * 3))" >/dev/null
cat "$top/bench/RESULTS.md"
