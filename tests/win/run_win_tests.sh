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
# The program's texts are code page 936, and the "A" functions read them in the ANSI code page,
# so Wine runs with a Chinese locale (built into the temp folder) as on the systems it is for.
# Without one the tests that need code page 936 say so and are skipped.
exec tests/sandbox/in_netns.sh bash -c '
  . tests/sandbox/wine_env.sh
  export LOCPATH="$ORVENDAL_TMP/locale"
  mkdir -p "$LOCPATH"
  if localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" >/dev/null 2>&1; then
    export LC_ALL=zh_CN.UTF-8
  fi
  start_xvfb 92
  make_prefix
  run_wine "$@"' run_win_tests "$exe" "$@"
