#!/usr/bin/env bash
# Builds the shipped 32-bit Orvendal.exe twice from the same sources, each time from scratch in a
# fresh folder at a different path, and fails unless both exes have the same SHA-256: a user who
# builds the source must be able to check a downloaded exe against their own build.
# Usage: check_reproducible.sh   (builds the files git knows in this working tree, edits included)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tracked and the new, not ignored files: what a build of this tree compiles.
git -C "$root" ls-files -z --cached --others --exclude-standard > "$work/files"

for copy in first/src second/a/longer/path/src; do
  src="$work/$copy"
  mkdir -p "$src"
  (cd "$root" && while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done \
     < "$work/files" | tar --null -T - -cf -) | tar -xf - -C "$src"
  log="$work/$(basename "$(dirname "$src")").log"
  if ! (cd "$src" && cmake --preset windows && cmake --build build/windows --target Orvendal) \
       >"$log" 2>&1; then
    tail -n 30 "$log"
    echo "FAIL the build in $src failed"
    exit 1
  fi
done

bash "$root/tests/reproducible/compare_builds.sh" "$work/first/src/build/windows/Orvendal.exe" \
  "$work/second/a/longer/path/src/build/windows/Orvendal.exe"
