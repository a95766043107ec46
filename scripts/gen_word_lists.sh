#!/usr/bin/env bash
# Regenerates data/class_key/*.ini and data/key_java.ini from the installed JDK (17).
# Usage: scripts/gen_word_lists.sh [JAVA]   (default: java from PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
java=${1:-java}
rm -f "$here/../data/class_key/"*.ini
"$java" "$here/WordLists.java" "$here/../data"
