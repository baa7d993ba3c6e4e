#!/usr/bin/env bash
# Builds Orvendal.exe and the minimal Win32 baseline (both presets), then measures them side by
# side in one sandbox: start-up, "/q" against a local chronyd, peak memory, CPU while waiting,
# and what the exe's bytes are spent on. Takes about seven minutes.
# Usage: bench/run_bench.sh [--no-build] [--runs N] [--idle-runs N] [--idle-seconds S]
# (--no-build measures the exes as they were last built; ORVENDAL_EXE=path measures another
# x86_64 Orvendal.exe, say a candidate fix built elsewhere, against the same baseline.)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ "${ORVENDAL_IN_NETNS:-}" != 1 ]; then
  if [ "${1:-}" = --no-build ]; then
    shift
  else
    log=$(mktemp /tmp/orvendal-bench-build.XXXXXX)
    for preset in windows64 windows; do
      if ! { cmake --preset "$preset" && cmake --build --preset "$preset" \
               --target Orvendal orvendal_baseline; } >"$log" 2>&1; then
        tail -n 30 "$log"; echo "bench: the $preset build failed" >&2; rm -f "$log"; exit 1
      fi
    done
    rm -f "$log"
  fi
  exec "$root/tests/sandbox/in_netns.sh" "$0" "$@"
fi

# faketime names its semaphore after its pid, and pids repeat from one namespace to the next: a
# private /dev/shm keeps one left behind by an earlier run from failing chronyd's start.
mount -t tmpfs -o size=16m tmpfs /dev/shm
# Local time as the program expects it (UTC+8), in the one form its C runtime reads too.
export TZ=CST-8 PYTHONDONTWRITEBYTECODE=1
source "$root/tests/sandbox/wine_env.sh"
export ORVENDAL_TMP
# Waiting for Xvfb lets it remove its lock before the namespace ends and takes it down hard.
trap 'wine_env_cleanup; wait "$XVFB_PID" 2>/dev/null || true' EXIT

# Xvfb's lock and socket live in the shared /tmp: take a display number nobody holds.
display=240
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
start_xvfb "$display"
# Debian's wineserver wrapper asks every server to quit with its last client; one server that
# stays for the whole run keeps its start-up out of every figure, for both programs alike.
mkdir -p "$WINEPREFIX"
WINEDEBUG=-all /usr/lib/wine/wineserver -p
make_prefix

python3 "$root/bench/measure.py" \
  --orvendal "${ORVENDAL_EXE:-$root/build/windows64/Orvendal.exe}" --baseline "$root/build/windows64/bench/baseline.exe" \
  --orvendal32 "$root/build/windows/Orvendal.exe" --baseline32 "$root/build/windows/bench/baseline.exe" \
  "$@"
