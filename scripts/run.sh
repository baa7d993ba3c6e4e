#!/usr/bin/env bash
# The run command: installs what is missing, builds the program and starts it under Wine in a
# throwaway prefix and home, on the current display or, without one, on a private Xvfb display
# whose screenshot it keeps. Wine runs without the right to set the clock, so "校准时间" shows the
# corrected time but leaves this machine's clock alone. The program reaches the real time server:
# this is for a person trying it, not for tests, which run in tests/sandbox/in_netns.sh.
# Usage: scripts/run.sh [ARGUMENTS FOR ORVENDAL.EXE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

# The shipped exe is 32-bit; it needs a kernel that runs 32-bit processes, as Wine's own
# 32-bit loader does. Where that loader cannot start, the same program built for x86-64 runs.
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  preset=windows
else
  preset=windows64
  echo "run: this kernel does not run 32-bit programs (Wine's 32-bit loader cannot start);" \
    "running the x86-64 build of the same sources"
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target Orvendal
exe=$root/build/$preset/Orvendal.exe

source tests/sandbox/wine_env.sh
use_wine_for "$exe"
use_chinese_locale

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "run: making a fresh Wine prefix (about 15 s), then starting $exe on $DISPLAY"
  make_prefix
  run_wine "$exe" "$@"
  exit
fi

start_xvfb
echo "run: no display; making a fresh Wine prefix (about 15 s), then starting $exe on Xvfb $DISPLAY"
make_prefix
run_wine "$exe" "$@" &
program=$!
for _ in $(seq 60); do
  xdotool search --onlyvisible --pid "$program" --name . >/dev/null 2>&1 && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.5
done
sleep 3  # time for the time server's answer to reach the window
mkdir -p artefacts/run
xwd -root -silent | convert xwd:- artefacts/run/screenshot.png
echo "run: screenshot of the window in artefacts/run/screenshot.png"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
