#!/usr/bin/env bash
# Runs the Windows-side tests under Wine, inside a network namespace where only loopback exists,
# with a throwaway prefix and display. Builds nothing. The tests of paths and texts that cross to
# the system run a second time as on a Western system (ANSI code page 1252): under the sandbox's
# code page 936 the "A" and "W" functions agree, so an "A" call that takes the program's code
# page 936 texts for ANSI ones fails only in that second run.
# Usage: run_win_tests.sh [path/to/orvendal_win_tests.exe] [gtest arguments...]
# Exits non-zero when either run fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$(realpath "${1:-$root/build/windows64/orvendal_win_tests.exe}")
shift || true
[ -f "$exe" ] || { echo "no test exe at $exe" >&2; exit 2; }
cd "$root"
exec tests/sandbox/in_netns.sh bash -c '
  . tests/sandbox/wine_env.sh
  start_wine_session "$1"
  status=0
  ORVENDAL_ANSI_CODE_PAGE=936 run_wine "$@" || status=$?
  exe=$1
  shift
  # A gtest filter among the arguments comes later and wins over this one.
  western_suites=AnsiCodePage.*:Shell.*:NarrowExactly.*:WidenExactly.*
  western_suites+=:AutomationTest.*:Automation.*:ProcessQueryTest.*
  echo "=== again under code page 1252 (fr_FR.UTF-8): $western_suites"
  bash tests/sandbox/make_locale.sh fr_FR.UTF-8
  LC_ALL=fr_FR.UTF-8 ORVENDAL_ANSI_CODE_PAGE=1252 \
    run_wine "$exe" --gtest_filter="$western_suites" "$@" || status=$?
  exit "$status"' run_win_tests "$exe" "$@"
