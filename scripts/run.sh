#!/usr/bin/env bash
# Sets up, builds the IDE folder and starts the IDE, optionally with a Java file:
# scripts/run.sh [File.java]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" ide
exec "$top/build/vesk-mini/Vesk-mini" "$@"
