#!/usr/bin/env bash
# Compiles resources/orvendal.rc with the 32-bit and the 64-bit windres into a tiny Windows
# program and checks it with check_exe_resources.sh; then breaks one thing at a time (the
# script, the manifest, the icon, the windres or link flags) and expects the checker to report
# exactly that fault. Needs no program sources, so it runs before Orvendal.exe links.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
resources="$(cd "$here/../../resources" && pwd)"
check="$here/check_exe_resources.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

printf '#include <windows.h>\nint WINAPI WinMain(HINSTANCE a, HINSTANCE b, LPSTR c, int d)\n{ (void)a; (void)b; (void)c; (void)d; return 0; }\n' > "$work/main.c"

# build NAME TRIPLE RC_SED MANIFEST_SED WINDRES_FLAGS LINK_FLAGS [ICON_SIZES]: compiles an
# edited copy of the resource script (files in the case's own folder are found before those
# in resources/), with the program icon remade at ICON_SIZES if given, and prints the exe.
build() {
  local name=$1 triple=$2 rc_sed=$3 manifest_sed=$4 windres_flags=$5 link_flags=$6 icon_sizes=${7:-}
  local dir="$work/$name" size
  mkdir -p "$dir/images"
  sed -e "$rc_sed" "$resources/orvendal.rc" > "$dir/orvendal.rc"
  sed -e "$manifest_sed" "$resources/orvendal.manifest" > "$dir/orvendal.manifest"
  if [[ -n $icon_sizes ]]; then
    for size in $icon_sizes; do
      convert "ico:$resources/images/orvendal.ico" -resize "${size}x$size" "PNG32:$dir/icon$size.png"
    done
    icotool -c -o "$dir/images/orvendal.ico" "$dir"/icon*.png
  fi
  # shellcheck disable=SC2086
  (cd "$dir" && "$triple-windres" $windres_flags -I "$dir" -I "$resources" orvendal.rc -O coff -o res.o)
  # shellcheck disable=SC2086
  "$triple-gcc" $link_flags "$work/main.c" "$dir/res.o" -o "$dir/test.exe"
  echo "$dir/test.exe"
}

# The untouched script passes with both compilers.
for triple in i686-w64-mingw32 x86_64-w64-mingw32; do
  arch_flag=()
  if [[ $triple == x86_64* ]]; then arch_flag=(--x64); fi
  exe=$(build "good-$triple" "$triple" "" "" "-c 65001" "-mwindows")
  if output=$("$check" "${arch_flag[@]}" "$exe"); then
    echo "ok $triple: every check passes"
  else
    echo "FAIL $triple: the untouched resources fail:"; grep '^FAIL' <<<"$output"
    failures=$((failures + 1))
  fi
done

# Each case is checked as the shipped program.
# name | compiler | rc edit | manifest edit | windres flags | link flags | icon sizes | expected FAIL
while IFS='|' read -r name triple rc_sed manifest_sed windres_flags link_flags icon_sizes expected; do
  exe=$(build "$name" "$triple" "$rc_sed" "$manifest_sed" "$windres_flags" "$link_flags" "$icon_sizes")
  if output=$("$check" "$exe"); then
    echo "FAIL $name: the checker passed"
    failures=$((failures + 1))
  elif grep -q "^FAIL $expected" <<<"$output"; then
    echo "ok $name: $(grep -m1 "^FAIL $expected" <<<"$output")"
  else
    echo "FAIL $name: expected 'FAIL $expected', the checker said:"; grep '^FAIL' <<<"$output"
    failures=$((failures + 1))
  fi
done <<'EOF'
fixed-version|i686-w64-mingw32|s/^  FILEVERSION .*/  FILEVERSION 2,0,0,1/||-c 65001|-mwindows||fixed file version
string-version|i686-w64-mingw32|s/VALUE "ProductVersion", .*/VALUE "ProductVersion", "2.0"/||-c 65001|-mwindows||ProductVersion
language|i686-w64-mingw32|s/"080404B0"/"040904B0"/||-c 65001|-mwindows||string table language
translation|i686-w64-mingw32|s/0x0804, 0x04B0/0x0409, 0x04B0/||-c 65001|-mwindows||VarFileInfo Translation
file-os|i686-w64-mingw32|s/VOS_NT_WINDOWS32/VOS__WINDOWS32/||-c 65001|-mwindows||file OS
file-type|i686-w64-mingw32|s/VFT_APP/VFT_DLL/||-c 65001|-mwindows||file type
not-read-as-utf8|i686-w64-mingw32|||-c 936|-mwindows||FileDescription
no-manifest|i686-w64-mingw32|/RT_MANIFEST/d||-c 65001|-mwindows||manifest (RT_MANIFEST 1): missing
old-controls|i686-w64-mingw32||s/version="6.0.0.0"/version="5.82.0.0"/|-c 65001|-mwindows||manifest Common-Controls version
wrong-arch|i686-w64-mingw32||s/processorArchitecture="\*" publicKeyToken/processorArchitecture="amd64" publicKeyToken/|-c 65001|-mwindows||manifest Common-Controls architecture
elevation|i686-w64-mingw32||s/asInvoker/requireAdministrator/|-c 65001|-mwindows||manifest execution level
small-icon|i686-w64-mingw32|||-c 65001|-mwindows|48|icon group DEFAULT_ICON entry
two-icons|i686-w64-mingw32|||-c 65001|-mwindows|128 48|icon group DEFAULT_ICON image count
swapped-skin|i686-w64-mingw32|/SKIN_BUTTON_HOT_PNG/s/button_hot/button_pressed/||-c 65001|-mwindows||RCDATA SKIN_BUTTON_HOT_PNG: not the bytes
missing-glyph|i686-w64-mingw32|/TITLE_RESTORE_PRESSED_PNG/d||-c 65001|-mwindows||RCDATA TITLE_RESTORE_PRESSED_PNG: missing
console|i686-w64-mingw32|||-c 65001|-mconsole||subsystem is Windows GUI
64-bit|x86_64-w64-mingw32|||-c 65001|-mwindows||PE machine is i386
EOF

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
