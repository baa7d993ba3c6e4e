#!/usr/bin/env bash
# The test command: installs what is missing, builds every preset and runs every test suite:
# the README's commands stored executable, native unit tests, the shipped 32-bit exe's resources
# and imports and that it builds to the same bytes every time, the Windows-side tests under Wine
# (a second time under code page 1252 for paths and texts), the end-to-end cases against the
# real program (x86-64 build under wine64, then the shipped i686 build under 32-bit Wine, in a VM
# where this kernel refuses 32-bit processes), the datagram flood and the fuzz targets. Every run
# of Wine and of the program happens inside the test sandbox (tests/sandbox/in_netns.sh).
# Ends with the line "N passed, M failed", counting suites, and exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

passed=0
failed=0
results=()

# suite NAME COMMAND...: runs one suite, bounded in time, and records its outcome.
suite() {
  local name=$1 start=$SECONDS
  shift
  echo
  echo "=== $name"
  if "$@"; then
    passed=$((passed + 1))
    results+=("ok   $name ($((SECONDS - start)) s)")
  else
    failed=$((failed + 1))
    results+=("FAIL $name ($((SECONDS - start)) s)")
  fi
}

# A build folder whose cached toolchain file is gone is configured afresh.
build() {
  { cmake --preset "$1" >/dev/null 2>&1 || cmake --preset "$1" --fresh >/dev/null; } &&
    cmake --build --preset "$1"
}

native_tests() {
  build native && ctest --preset native -j "$(nproc)"
}

# The tree's own scripts may not have their executable bit: run them through bash.
bounded() {
  local seconds=$1
  shift
  timeout --kill-after=10 "$seconds" bash "$@"
}

if ! bash scripts/setup.sh; then
  echo "scripts/setup.sh failed"
  echo "0 passed, 1 failed"
  exit 1
fi

suite "the README's commands are files the repository stores executable" \
  bounded 60 tests/readme/check_commands.sh
suite "the README command check fails on a script without its executable bit" \
  bounded 60 tests/readme/test_check_commands.sh
suite "native build and unit tests" native_tests
suite "windows build (i686, the shipped Orvendal.exe)" build windows
suite "resources of the i686 Orvendal.exe" \
  bounded 300 tests/resources/check_exe_resources.sh build/windows/Orvendal.exe
suite "imports of the i686 Orvendal.exe (all in Windows XP SP3)" \
  bounded 120 tests/imports/check_imports.sh build/windows/Orvendal.exe
suite "windows64 build (the exe Wine runs here)" build windows64
suite "the resource checker finds each broken resource" bounded 600 tests/resources/test_rc.sh
suite "the import checker finds each unwanted import and a PE header above XP" \
  bounded 300 tests/imports/test_imports.sh
suite "the reproducibility check finds two builds that differ" \
  bounded 120 tests/reproducible/test_reproducible.sh
suite "two builds of the i686 Orvendal.exe are the same bytes" \
  bounded 1200 tests/reproducible/check_reproducible.sh
suite "Windows-side tests under Wine" \
  bounded 600 tests/win/run_win_tests.sh build/windows64/orvendal_win_tests.exe
suite "end-to-end cases under Wine" \
  bounded 1800 tests/e2e/run_e2e.sh build/windows64/Orvendal.exe
suite "the i686 suite fails clearly when its VM cannot be made or booted" \
  bounded 120 tests/i686/test_vm_failures.sh
suite "i686 Orvendal.exe: Windows-side tests and end-to-end cases under 32-bit Wine" \
  bounded 3600 tests/i686/run_i686.sh
suite "datagram flood" bounded 300 tests/flood/flood_test.sh
suite "fuzz targets" bounded 300 tests/fuzz/run_fuzz.sh 20

echo
printf '%s\n' "${results[@]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
