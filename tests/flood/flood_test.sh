#!/usr/bin/env bash
# The datagram flood against the real program, in a sandbox of its own: a network namespace with
# only loopback, a local chronyd, a throwaway Wine prefix and an Xvfb display. Needs the windows64
# build (Orvendal.exe and orvendal_probe.exe). Takes under three minutes; prints
# `flood: N passed, M failed` and exits non-zero on any failure.
# Usage: tests/flood/flood_test.sh [--count N] [--seed S]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ "${ORVENDAL_IN_NETNS:-}" != 1 ]; then
  exec "$root/tests/sandbox/in_netns.sh" "$0" "$@"
fi

exe=${ORVENDAL_EXE:-$root/build/windows64/Orvendal.exe}
probe=${ORVENDAL_PROBE:-$root/build/windows64/orvendal_probe.exe}
artefacts=$root/artefacts/flood
for needed in "$exe" "$probe"; do
  if [ ! -f "$needed" ]; then
    echo "flood: $needed is missing; build the windows64 preset first"
    echo "flood: 0 passed, 1 failed"
    exit 1
  fi
done

# faketime names its semaphore after its pid, and pids repeat from one namespace to the next: a
# private /dev/shm keeps one left behind by an earlier run from failing chronyd's start.
mount -t tmpfs -o size=16m tmpfs /dev/shm
# The program takes local time to be UTC+8. Wine follows the zone of its environment, and so
# does the program's C runtime, which reads TZ itself and knows only the "CST-8" form.
export TZ=CST-8 PYTHONDONTWRITEBYTECODE=1
source "$root/tests/sandbox/wine_env.sh"
export ORVENDAL_TMP
# Waiting for Xvfb lets it remove its lock before the namespace ends and takes it down hard.
trap 'wine_env_cleanup; wait "$XVFB_PID" 2>/dev/null || true' EXIT

# Xvfb's lock and socket live in the shared /tmp: take a display number nobody holds.
display=200
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
start_xvfb "$display"
mkdir -p "$WINEPREFIX"
WINEDEBUG=-all /usr/lib/wine/wineserver -p
make_prefix
# The first Wine process after the prefix is made finishes its set-up (about 10 s): not inside
# the program's start.
run_wine "$probe" windows >/dev/null
rm -rf "$artefacts"

status=0
cd "$root/tests/flood"
timeout --kill-after=5 150 python3 flood.py --exe "$exe" --probe "$probe" \
  --artefacts "$artefacts" "$@" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "flood: stopped after 150 s"
  echo "flood: 0 passed, 1 failed"
fi
exit "$status"
