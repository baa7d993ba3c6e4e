#!/usr/bin/env bash
# Builds a tiny 32-bit Windows program, checks it with check_imports.sh against a list of its own
# imports, then breaks one thing at a time (a Vista-only import, a function imported by ordinal,
# a later Windows version in the PE header, a list line nothing imports, a 64-bit exe) and
# expects the checker to report exactly that fault; a header that asks for XP itself passes.
# Needs no program sources.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
check="$here/check_imports.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

cat > "$work/main.c" <<'EOF'
#include <windows.h>
#include <bcrypt.h>
#include <objidl.h>

IStream* WINAPI SHCreateMemStream(const BYTE* data, UINT size);

int WINAPI WinMain(HINSTANCE a, HINSTANCE b, LPSTR c, int d) {
  (void)a; (void)b; (void)c; (void)d;
  DWORD result = GetTickCount();
#ifdef VISTA_TICK_COUNT
  result += (DWORD)GetTickCount64();
#endif
#ifdef VISTA_RANDOM
  result += (DWORD)BCryptGenRandom(NULL, (PUCHAR)&result, sizeof result, 0);
#endif
#ifdef BY_ORDINAL
  result += SHCreateMemStream(NULL, 0) != NULL;
#endif
  return (int)(result & 0);
}
EOF
# XP's shlwapi.dll exports SHCreateMemStream by ordinal 12 only.
printf 'LIBRARY shlwapi.dll\nEXPORTS\nSHCreateMemStream@8 @12 NONAME\n' > "$work/shlwapi.def"
i686-w64-mingw32-dlltool -k -d "$work/shlwapi.def" -l "$work/libshlwapi_ordinal.a"

# build NAME TRIPLE CFLAGS LINK_FLAGS: prints the built exe.
build() {
  local name=$1 triple=$2 cflags=$3 link_flags=$4
  # shellcheck disable=SC2086
  "$triple-gcc" -D_WIN32_WINNT=0x0601 $cflags -mwindows "$work/main.c" -o "$work/$name.exe" \
    $link_flags
  echo "$work/$name.exe"
}

# The list of the untouched program: what objdump shows it imports.
good=$(build good i686-w64-mingw32 "" "")
i686-w64-mingw32-objdump -p "$good" | awk '
  /^\tDLL Name: / { dll = tolower($3); next }
  dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll, $3 }' > "$work/list.txt"
if ! grep -q '^kernel32.dll GetTickCount$' "$work/list.txt"; then
  echo "FAIL the untouched program's imports were not read:"; cat "$work/list.txt"
  exit 1
fi
if output=$("$check" --list "$work/list.txt" "$good"); then
  echo "ok the untouched program passes"
else
  echo "FAIL the untouched program fails:"; grep '^FAIL' <<<"$output"
  failures=$((failures + 1))
fi

# name | compiler | C flags | link flags | line added to the list | expected FAIL (none: passes)
while IFS='|' read -r name triple cflags link_flags extra_line expected; do
  exe=$(build "$name" "$triple" "$cflags" "$link_flags")
  cp "$work/list.txt" "$work/$name.txt"
  if [[ -n $extra_line ]]; then echo "$extra_line" >> "$work/$name.txt"; fi
  if output=$("$check" --list "$work/$name.txt" "$exe"); then
    if [[ -z $expected ]]; then
      echo "ok $name: the checker passed"
    else
      echo "FAIL $name: the checker passed"
      failures=$((failures + 1))
    fi
  elif [[ -z $expected ]]; then
    echo "FAIL $name: expected a pass, the checker said:"; grep '^FAIL' <<<"$output"
    failures=$((failures + 1))
  elif [[ $(grep -c '^FAIL' <<<"$output") -eq 1 ]] && grep -q "^FAIL $expected" <<<"$output"; then
    echo "ok $name: $(grep -m1 "^FAIL $expected" <<<"$output")"
  else
    echo "FAIL $name: expected only 'FAIL $expected', the checker said:"; grep '^FAIL' <<<"$output"
    failures=$((failures + 1))
  fi
done <<EOF
vista-tick-count|i686-w64-mingw32|-DVISTA_TICK_COUNT|||kernel32.dll GetTickCount64: imported but not in
vista-random|i686-w64-mingw32|-DVISTA_RANDOM|-lbcrypt||bcrypt.dll BCryptGenRandom: imported but not in
by-ordinal|i686-w64-mingw32|-DBY_ORDINAL|$work/libshlwapi_ordinal.a||shlwapi.dll: a function imported by ordinal 12
os-version|i686-w64-mingw32||-Wl,--major-os-version,6 -Wl,--minor-os-version,0||OS version 6.0 is later
os-version-5.2|i686-w64-mingw32||-Wl,--major-os-version,5 -Wl,--minor-os-version,2||OS version 5.2 is later
subsystem-version|i686-w64-mingw32||-Wl,--subsystem,windows:6.0||subsystem version 6.0 is later
subsystem-version-5.2|i686-w64-mingw32||-Wl,--subsystem,windows:5.2||subsystem version 5.2 is later
xp-versions|i686-w64-mingw32||-Wl,--major-os-version,5 -Wl,--minor-os-version,1 -Wl,--subsystem,windows:5.1||
stale-line|i686-w64-mingw32|||kernel32.dll GetTickCount64|kernel32.dll GetTickCount64: listed in
64-bit|x86_64-w64-mingw32||||not a 32-bit (i386) exe
EOF

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
