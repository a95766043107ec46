#!/usr/bin/env bash
# Regenerates the pictures of the README and of the teachers' guide docs/установка.md from the
# real IDE in a private X session: the main window with a program whose missing ";" the editor
# marks, a compile-and-run in the terminal that asked for input, and the settings window
# "Параметры" of a fresh IDE folder (the default JDK, xterm as the terminal). Builds first;
# writes docs/main-window.png, docs/terminal-run.png and docs/settings-window.png.
# Usage: scripts/screenshots.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${VESK_SCREENSHOT_SESSION:-}" ]; then
    "$top/scripts/setup.sh"
    if ! command -v import >/dev/null || ! command -v xwininfo >/dev/null; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            imagemagick x11-utils
    fi
    VESK_SCREENSHOT_SESSION=1 exec "$top/scripts/x11-session.sh" "$0"
fi

work=$(mktemp -d)
ide_pid=""
cleanup() {
    [ -z "$ide_pid" ] || kill "$ide_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A copy of the staged IDE folder, so that nothing is written into the build, with the settings
# of a fresh installation whose teacher chose xterm; the user's own files stay out of it.
cp -r "$top/build/vesk-mini" "$work/ide"
printf '\nxterm\n\nfalse\nfalse\n\n' >"$work/ide/jdk.ini"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
mkdir "$work/pupil"
cat >"$work/pupil/Sum.java" <<'EOF'
import java.util.Scanner;

public class Sum {
    public static void main(String[] args) {
        Scanner in = new Scanner(System.in);
        System.out.print("Введите два целых числа: ");
        int a = in.nextInt();
        int b = in.nextInt()
        System.out.println("Сумма: " + (a + b));
    }
}
EOF

await_window() { # NAME_PATTERN [xdotool search option]
    local id=""
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible "${2:---name}" "$1" 2>/dev/null | tail -1) || true
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no window $1" >&2; exit 1; }
    echo "$id"
}

# The window with its title bar, as an 8-bit palette PNG.
shoot() { # WINDOW FILE
    local frame
    frame=$(xwininfo -id "$1" -children | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ "$(xwininfo -id "$frame" | sed -n 's/.*Map State: //p')" = IsViewable ] || frame=$1
    sleep 0.5
    import -window "$frame" "$work/shot.png"
    convert "$work/shot.png" -strip -define png:exclude-chunks=date,time -colors 256 "PNG8:$top/docs/$2"
    echo "docs/$2: $(stat -c %s "$top/docs/$2") bytes"
}

keys() { # WINDOW KEY...
    local window=$1
    shift
    xdotool windowactivate --sync "$window" windowfocus --sync "$window"
    sleep 0.2
    xdotool key --delay 120 "$@"
}

# Menus from the keyboard: Alt, Right to the menu, Down opens it on its first entry.
menu_entry() { # WINDOW MENU ENTRY
    local moves=(alt)
    for _ in $(seq "$2"); do moves+=(Right); done
    moves+=(Down)
    for _ in $(seq "$3"); do moves+=(Down); done
    keys "$1" "${moves[@]}" Return
}

cd "$work/pupil"
"$work/ide/Vesk-mini" Sum.java >/dev/null 2>&1 &
ide_pid=$!
main=$(await_window '^Sum.java$')
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
xdotool windowsize --sync "$main" 960 560 windowmove --sync "$main" 10 40
# The pupil forgot a ";": Save, and the editor marks the line and explains it below.
keys "$main" ctrl+s
sleep 6 # the compiler checker's first start
keys "$main" ctrl+Home F8
sleep 1
shoot "$main" main-window.png
# The pupil adds the ";" at the caret's line end and saves.
keys "$main" End semicolon ctrl+s
sleep 1

# "Настройка" → "Параметры"
menu_entry "$main" 8 0
settings=$(await_window '^Параметры$')
shoot "$settings" settings-window.png
wmctrl -i -c "$settings"

# "Cкрипт" → "Компилировать с помощью скриптового файла": javac and java in a terminal.
menu_entry "$main" 4 0
terminal=$(await_window 'xterm' --classname)
for _ in $(seq 100); do
    [ -e "$work/pupil/Sum.class" ] && break
    sleep 0.1
done
sleep 1.5 # java starting up
xdotool windowmove --sync "$terminal" 10 40
keys "$terminal" 2 space 3 Return
sleep 1
shoot "$terminal" terminal-run.png
