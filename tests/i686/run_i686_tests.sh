#!/usr/bin/env bash
# The i686 build's Windows-side tests, then its end-to-end cases, each in its own sandbox as
# tests/win/run_win_tests.sh and tests/e2e/run_e2e.sh make it, under the 32-bit Wine loader that
# the exe's machine type picks. Run on this machine or inside the VM by tests/i686/run_i686.sh.
# Usage: run_i686_tests.sh BUILD_DIR E2E_ARTEFACTS
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$1 artefacts=$2
status=0
echo "i686: Windows-side tests ($build/orvendal_win_tests.exe)"
bash "$root/tests/win/run_win_tests.sh" "$build/orvendal_win_tests.exe" || status=1
echo "i686: end-to-end cases ($build/Orvendal.exe)"
ORVENDAL_E2E_ARTEFACTS=$artefacts bash "$root/tests/e2e/run_e2e.sh" "$build/Orvendal.exe" ||
  status=1
exit "$status"
