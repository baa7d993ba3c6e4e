#!/usr/bin/env bash
# Runs the Windows-side tests under Wine, inside a network namespace where only loopback exists,
# with a throwaway prefix and display. Builds nothing.
# Usage: run_win_tests.sh [path/to/orvendal_win_tests.exe] [gtest arguments...]
# Exits with the test exe's exit code.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$(realpath "${1:-$root/build/windows64/orvendal_win_tests.exe}")
shift || true
[ -f "$exe" ] || { echo "no test exe at $exe" >&2; exit 2; }
cd "$root"
exec tests/sandbox/in_netns.sh bash -c '
  . tests/sandbox/wine_env.sh
  start_wine_session "$1"
  run_wine "$@"' run_win_tests "$exe" "$@"
