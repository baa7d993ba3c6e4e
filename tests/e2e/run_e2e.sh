#!/usr/bin/env bash
# Runs every end-to-end case against a built Orvendal.exe, inside the test sandbox: a private
# network namespace with loopback only (the time server's name maps to 127.0.0.1), a throwaway
# Wine prefix and home made once for the whole run, a private Xvfb display, and the Wine loader
# that fits the exe (32-bit for the i686 build, wine64 for the x86-64 one).
# Usage: tests/e2e/run_e2e.sh [EXE] [-k PATTERN]    (EXE defaults to the windows64 build)
# Screenshots, Wine logs and shortcut dumps land in artefacts/e2e/, or in the folder named by
# ORVENDAL_E2E_ARTEFACTS.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ "${ORVENDAL_IN_NETNS:-}" != 1 ]; then
  exec "$root/tests/sandbox/in_netns.sh" bash "${BASH_SOURCE[0]}" "$@"
fi

exe=$root/build/windows64/Orvendal.exe
if [ $# -gt 0 ] && [ "${1:0:1}" != - ]; then exe=$(realpath "$1"); shift; fi
probe=${ORVENDAL_PROBE:-$(dirname "$exe")/orvendal_probe.exe}
for file in "$exe" "$probe"; do
  [ -f "$file" ] || { echo "e2e: $file is missing: build it first" >&2; exit 1; }
done

# shellcheck source=../sandbox/wine_env.sh
source "$root/tests/sandbox/wine_env.sh"
start_wine_session "$exe"
# The first Wine process after the prefix is made pays for finishing its set-up (about 10 s);
# pay it here rather than inside the first case's timeouts.
run_wine "$probe" windows >/dev/null
# Wine ends its desktop and services whenever no program is left, and starting them again slows
# the next program's start by seconds; a waiting probe keeps them up for the whole run.
setpriv --bounding-set=-sys_time --inh-caps=-sys_time "$WINE_LOADER" "$probe" hold >/dev/null 2>&1 &
holder=$!
trap 'kill "$holder" 2>/dev/null; wine_env_cleanup' EXIT

artefacts=${ORVENDAL_E2E_ARTEFACTS:-$root/artefacts/e2e}
rm -rf "$artefacts"
mkdir -p "$artefacts"
python3 "$root/tests/e2e/run_cases.py" --exe "$exe" --probe "$probe" --artefacts "$artefacts" "$@"
