#!/usr/bin/env bash
# Compares two builds of an exe: prints the SHA-256 of each, then "ok both builds are the same
# bytes", or "FAIL the two builds differ" with where they differ, and exits 1 when they differ
# or are one file.
# check_reproducible.sh compares its two builds with it; test_reproducible.sh feeds it builds
# that differ.
# Usage: compare_builds.sh FIRST SECOND
set -uo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 FIRST SECOND" >&2; exit 2; }

# A file compared with itself proves nothing about two builds.
if [[ $1 -ef $2 ]]; then
  echo "FAIL the two builds are one file: $1"
  exit 1
fi

declare -a sums=()
for exe in "$1" "$2"; do
  [[ -f $exe ]] || { echo "FAIL no such file: $exe"; exit 1; }
  sum=$(sha256sum "$exe" | cut -d' ' -f1)
  echo "$sum  $exe"
  sums+=("$sum")
done

if [[ ${sums[0]} == "${sums[1]}" ]]; then
  echo "ok both builds are the same bytes"
  exit 0
fi
echo "FAIL the two builds differ (byte offset, then the octal bytes of each):"
cmp -l "$1" "$2" 2>&1 | head -n 20
for exe in "$1" "$2"; do
  i686-w64-mingw32-objdump -p "$exe" 2>/dev/null | grep -E '^(Time/Date|CheckSum)'
done
exit 1
