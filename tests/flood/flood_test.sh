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

source "$root/tests/sandbox/wine_env.sh"
start_wine_session "$exe"
# The first Wine process after the prefix is made pays for finishing its set-up (about 10 s);
# pay it here rather than inside the program's start.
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
