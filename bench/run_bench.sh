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

source "$root/tests/sandbox/wine_env.sh"
start_wine_session "${ORVENDAL_EXE:-$root/build/windows64/Orvendal.exe}"

python3 "$root/bench/measure.py" \
  --orvendal "${ORVENDAL_EXE:-$root/build/windows64/Orvendal.exe}" --baseline "$root/build/windows64/bench/baseline.exe" \
  --orvendal32 "$root/build/windows/Orvendal.exe" --baseline32 "$root/build/windows/bench/baseline.exe" \
  "$@"
