#!/usr/bin/env bash
# Checks that a built 32-bit Orvendal.exe loads on Windows XP SP3: every function it imports is
# one of the (DLL, function) pairs in the list, which holds only functions that XP SP3 exports by
# name, and the PE header asks for no later Windows. Every listed pair must still be imported, so
# the list stays exactly what the exe needs. Prints one line per finding, "ok ..." or "FAIL ...",
# and exits 1 if any check failed.
#
# Usage: check_imports.sh [--list FILE] EXE   (FILE defaults to xp_imports.txt beside this script)
set -uo pipefail

usage() { echo "usage: $0 [--list FILE] EXE" >&2; exit 2; }
list="$(cd "$(dirname "$0")" && pwd)/xp_imports.txt"
if [[ ${1:-} == --list ]]; then
  [[ $# -ge 2 ]] || usage
  list=$2
  shift 2
fi
[[ $# -eq 1 ]] || usage
exe=$1
objdump=i686-w64-mingw32-objdump

failures=0
pass() { echo "ok $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

command -v "$objdump" >/dev/null || { echo "FAIL $objdump is not installed (scripts/setup.sh)"; exit 1; }
[[ -f $exe ]] || { echo "FAIL no such file: $exe"; exit 1; }
[[ -f $list ]] || { echo "FAIL no such list: $list"; exit 1; }
# The 32-bit objdump reads no other kind of executable.
if ! grep -q '^architecture: i386' < <("$objdump" -f "$exe" 2>/dev/null); then
  echo "FAIL not a 32-bit (i386) exe: $exe"
  exit 1
fi
headers=$("$objdump" -p "$exe")

# --- PE header -------------------------------------------------------------------------------
# XP is Windows 5.1; a loader refuses an exe whose header asks for a later version.
header_field() { awk -v name="$1" '$1 == name { print $2; exit }' <<<"$headers"; }
for field in OSystem:"OS version" Subsystem:"subsystem version"; do
  kind=${field#*:}
  major=$(header_field "Major${field%%:*}Version")
  minor=$(header_field "Minor${field%%:*}Version")
  if [[ -z $major || -z $minor ]]; then
    fail "$kind: not found in the PE header"
  elif ((major < 5 || (major == 5 && minor <= 1))); then
    pass "$kind $major.$minor is at most XP's 5.1"
  else
    fail "$kind $major.$minor is later than XP's 5.1"
  fi
done

# --- Imports ---------------------------------------------------------------------------------
# "dll function" per import, the DLL in lower case; "<none>" stands for a function imported by
# ordinal only, which a later Windows may number differently.
imports=$(awk '
  /^The Import Tables/ { inside = 1; next }
  /^The / { inside = 0 }
  !inside { next }
  /^\tDLL Name: / { dll = tolower($3); next }
  dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print dll, $3, $2 }
' <<<"$headers")
if [[ -z $imports ]]; then
  fail "imports: none found in the import table"
fi

declare -A listed=()
while read -r dll function rest; do
  [[ -z $dll || $dll == \#* ]] && continue
  if [[ -z ${function:-} || -n ${rest:-} ]]; then
    fail "list line '$dll${function:+ $function}${rest:+ $rest}': expected 'DLL FUNCTION'"
    continue
  fi
  listed["${dll,,} $function"]=1
done <"$list"

declare -A imported=()
unlisted=0
while read -r dll function hint; do
  [[ -z $dll ]] && continue
  if [[ $function == "<none>" ]]; then
    fail "$dll: a function imported by ordinal $hint, not by name"
    unlisted=$((unlisted + 1))
    continue
  fi
  imported["$dll $function"]=1
  if [[ -z ${listed["$dll $function"]:-} ]]; then
    fail "$dll $function: imported but not in $(basename "$list") (check the function's minimum Windows version)"
    unlisted=$((unlisted + 1))
  fi
done <<<"$imports"
if ((unlisted == 0)) && [[ -n $imports ]]; then
  pass "imports: all $(wc -l <<<"$imports") are in $(basename "$list")"
fi

stale=0
while read -r pair; do
  if [[ -n $pair && -z ${imported[$pair]:-} ]]; then
    fail "$pair: listed in $(basename "$list") but no longer imported (remove the line)"
    stale=$((stale + 1))
  fi
done < <(printf '%s\n' "${!listed[@]}" | sort)
((stale == 0)) && pass "list: every line is an import of the exe"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
