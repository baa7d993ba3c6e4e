#!/usr/bin/env bash
# Feeds compare_builds.sh, the part of check_reproducible.sh that compares its two builds, a
# tiny 32-bit Windows program beside copies that differ from it in one way each (a byte in the
# middle, the last byte, one byte fewer, a build of a changed source) and beside itself, and
# expects it to say so and exit non-zero on each; an exact copy passes. Seconds, not a build
# of the program.
set -euo pipefail

compare="$(cd "$(dirname "$0")" && pwd)/compare_builds.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Two builds, as check_reproducible.sh makes them, of sources that differ in one number.
for result in 0 1; do
  cat > "$work/main$result.c" <<EOF
#include <windows.h>
int WINAPI WinMain(HINSTANCE a, HINSTANCE b, LPSTR c, int d) {
  (void)a; (void)b; (void)c; (void)d;
  return $result;
}
EOF
  i686-w64-mingw32-gcc -mwindows -s -Wl,--no-insert-timestamp "$work/main$result.c" \
    -o "$work/build$result.exe"
done
exe=$work/build0.exe
size=$(stat -c %s "$exe")
if cmp -s "$exe" "$work/build1.exe"; then
  echo "FAIL the build of a changed source is the same bytes: nothing to compare with"
  exit 1
fi

# flip_byte OFFSET COPY: a copy of the exe with the byte at OFFSET turned into its complement.
flip_byte() {
  cp "$exe" "$2"
  python3 - "$2" "$1" <<'EOF'
import sys
path, offset = sys.argv[1], int(sys.argv[2])
with open(path, "r+b") as f:
    f.seek(offset)
    byte = f.read(1)[0]
    f.seek(offset)
    f.write(bytes([byte ^ 0xFF]))
EOF
}

cp "$exe" "$work/same.exe"
flip_byte $((size / 2)) "$work/middle-byte.exe"
flip_byte $((size - 1)) "$work/last-byte.exe"
head -c $((size - 1)) "$exe" > "$work/one-byte-fewer.exe"
cp "$work/build1.exe" "$work/changed-source.exe"
ln -s "$exe" "$work/itself.exe"

# file compared with the exe | what the comparer says first after the sums
while IFS='|' read -r name expected; do
  status=0
  output=$(bash "$compare" "$exe" "$work/$name.exe") || status=$?
  said=$(grep -m1 -E '^(ok|FAIL) ' <<<"$output" || true)
  # "ok" goes with exit 0, "FAIL" with any other.
  exit_fits=$([[ $expected == ok* ]] && echo $((status == 0)) || echo $((status != 0)))
  if [[ $said == "$expected"* ]] && ((exit_fits)); then
    echo "ok $name: exit $status, $said"
  else
    echo "FAIL $name: expected '$expected', got exit $status:"; cat <<<"$output"
    failures=$((failures + 1))
  fi
done <<EOF
same|ok both builds are the same bytes
middle-byte|FAIL the two builds differ
last-byte|FAIL the two builds differ
one-byte-fewer|FAIL the two builds differ
changed-source|FAIL the two builds differ
itself|FAIL the two builds are one file
EOF

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
