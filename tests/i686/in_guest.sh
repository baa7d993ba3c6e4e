#!/usr/bin/env bash
# What the VM runs (its first process starts this from the clone, which the host lends it
# read-only at /repo): the i686 tests against the host's build, with results in /out.
set -uo pipefail
memory=$(awk '/MemTotal/ { print int($2 / 1024) }' /proc/meminfo)
echo "guest: Linux $(uname -r), $(nproc) CPUs, $memory MiB"
# Wine maps a program's image from its file, and code mapped from a file on 9p faults when it
# runs: the programs run from copies in the guest's own memory.
build=/tmp/build
mkdir -p "$build"
cp /repo/build/windows/{Orvendal,orvendal_probe,orvendal_win_tests}.exe \
  /repo/build/windows/orvendal_xp_psapi.dll "$build/"
bash /repo/tests/i686/run_i686_tests.sh "$build" /out/e2e
