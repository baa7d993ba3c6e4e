#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz) and runs each for a bounded time; any crash, leak or
# sanitizer report fails the script. Usage: tests/fuzz/run_fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
seconds=${1:-20}
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d /tmp/orvendal-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Inputs that crash are kept where the build is, to be replayed: build/fuzz/tests/fuzz/TARGET FILE
artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"
for target in reply_fuzz command_line_fuzz; do
  mkdir -p "$work/$target"
  echo "fuzzing $target for ${seconds}s"
  # A crash makes libFuzzer exit non-zero, which ends this script with the report above it.
  "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$work/$target" 2>"$work/$target.log" || {
    tail -n 60 "$work/$target.log"
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$work/$target.log" || true
done
echo "fuzzing found nothing"
