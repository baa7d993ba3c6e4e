#!/usr/bin/env bash
# Runs every end-to-end case against a built Orvendal.exe, inside the test sandbox: a private
# network namespace with loopback only (the time server's name maps to 127.0.0.1), a throwaway
# Wine prefix and home made once for the whole run, and a private Xvfb display.
# Usage: tests/e2e/run_e2e.sh [EXE] [-k PATTERN]    (EXE defaults to the windows64 build)
# Screenshots, Wine logs and shortcut dumps land in artefacts/e2e/.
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

# faketime names its semaphore after its pid, and pids repeat from one namespace to the next:
# a private /dev/shm keeps one left behind by an earlier run from failing chronyd's start.
mount -t tmpfs -o size=16m tmpfs /dev/shm

# The program takes local time to be UTC+8, so the sandbox's zone is China's. It is set the way
# a Windows machine has it, through the system's zone (which Wine reads), not through a TZ
# variable, which the C runtime inside the program would read in its own format.
mount --bind /usr/share/zoneinfo/Asia/Shanghai /etc/localtime
unset TZ
export PYTHONDONTWRITEBYTECODE=1
# shellcheck source=../sandbox/wine_env.sh
source "$root/tests/sandbox/wine_env.sh"
export WINE_LOADER
# Waiting for Xvfb lets it remove its lock before the namespace ends and takes it down hard.
trap 'wine_env_cleanup; wait "$XVFB_PID" 2>/dev/null || true' EXIT
# The program's texts are code page 936 and its "A" calls read them in the ANSI code page, so
# Wine runs with a Chinese locale, as on the systems the program is for.
export LOCPATH=$ORVENDAL_TMP/locale
mkdir -p "$LOCPATH"
if localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" >/dev/null 2>&1; then
  export LC_ALL=zh_CN.UTF-8
else
  echo "e2e: no Chinese locale (package locales): Wine's ANSI code page is not 936" >&2
fi

# Xvfb's lock and socket live in the shared /tmp: take a display number nobody holds.
display=
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "e2e: no free X display" >&2; exit 1; }
start_xvfb "$display"

# One prefix for the whole run, served by one persistent wineserver that the EXIT trap stops.
mkdir -p "$WINEPREFIX"
WINEDEBUG=-all /usr/lib/wine/wineserver -p
make_prefix
# The first Wine process after the prefix is made pays for finishing its set-up (about 10 s);
# pay it here rather than inside the first case's timeouts.
run_wine "$probe" windows >/dev/null
# Wine ends its desktop and services whenever no program is left, and starting them again slows
# the next program's start by seconds; a waiting probe keeps them up for the whole run.
setpriv --bounding-set=-sys_time --inh-caps=-sys_time "$WINE_LOADER" "$probe" hold >/dev/null 2>&1 &
holder=$!
trap 'kill "$holder" 2>/dev/null; wine_env_cleanup; wait "$XVFB_PID" 2>/dev/null || true' EXIT

artefacts=$root/artefacts/e2e
rm -rf "$artefacts"
mkdir -p "$artefacts"
python3 "$root/tests/e2e/run_cases.py" --exe "$exe" --probe "$probe" --artefacts "$artefacts" "$@"
