#!/usr/bin/env bash
# Checks the resources of a built Orvendal.exe with standard tools (exiftool, wrestool,
# ImageMagick's identify): the version block, the manifest, the program icon, every image
# the interface kit loads by name, and the kind of executable. Prints one line per check,
# "ok ..." or "FAIL ...", and exits 1 if any check failed.
#
# Usage: check_exe_resources.sh [--x64] EXE
#   --x64  the exe is the x86-64 build that Wine runs here; without it the exe must be the
#          shipped 32-bit (i386) program.
set -uo pipefail

usage() { echo "usage: $0 [--x64] EXE" >&2; exit 2; }
machine=i386
if [[ ${1:-} == --x64 ]]; then machine=x86-64; shift; fi
[[ $# -eq 1 ]] || usage
exe=$1
images="$(cd "$(dirname "$0")/../../resources/images" && pwd)"

failures=0
pass() { echo "ok $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
# expect WHAT WANTED FOUND
expect() {
  if [[ $3 == "$2" ]]; then pass "$1: $3"; else fail "$1: expected '$2', found '${3:-nothing}'"; fi
}

for tool in exiftool wrestool identify od; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (scripts/setup.sh)"; exit 1; }
done
[[ -f $exe ]] || { echo "FAIL no such file: $exe"; exit 1; }

# A resource's bytes as one lowercase hex string; empty when the exe lacks it.
resource_hex() { wrestool -x --raw "$@" "$exe" 2>/dev/null | od -An -v -tx1 | tr -d ' \n'; }
# Little-endian numbers inside such a hex string, at a byte offset.
u8() { echo $((16#${1:$(($2 * 2)):2})); }
u16() { echo $((16#${1:$(($2 * 2 + 2)):2}${1:$(($2 * 2)):2})); }
u32() { echo $(($(u16 "$1" $(($2 + 2))) * 65536 + $(u16 "$1" "$2"))); }
# The UTF-16LE bytes of an ASCII text, as hex.
utf16_hex() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n' | sed 's/../&00/g'; }

# --- Version block ---------------------------------------------------------------------
declare -A info=()
while IFS= read -r line; do
  info[${line%%: *}]=${line#*: }
done < <(exiftool -n -S -FileVersionNumber -ProductVersionNumber -FileOS -ObjectFileType \
  -LanguageCode -CharacterSet -FileVersion -ProductVersion -ProductName -FileDescription \
  -OriginalFileName -MachineType -Subsystem "$exe")

expect "fixed file version" 2.0.0.0 "${info[FileVersionNumber]:-}"
expect "fixed product version" 2.0.0.0 "${info[ProductVersionNumber]:-}"
expect "file OS is VOS_NT_WINDOWS32 (0x40004)" $((0x40004)) "${info[FileOS]:-}"
expect "file type is VFT_APP (1)" 1 "${info[ObjectFileType]:-}"
expect "string table language" 0804 "${info[LanguageCode]:-}"
expect "string table code page" 04B0 "${info[CharacterSet]:-}"
expect "FileVersion" 2.0.0.0 "${info[FileVersion]:-}"
expect "ProductVersion" 2.0.0.0 "${info[ProductVersion]:-}"
expect "ProductName" Orvendal "${info[ProductName]:-}"
expect "FileDescription" "同步本机与Morvessa标准时间" "${info[FileDescription]:-}"
expect "OriginalFilename" Orvendal.exe "${info[OriginalFileName]:-}"

# VarFileInfo: the value after the key "Translation" (padded to 4 bytes) is 0x0804, 0x04B0.
version=$(resource_hex --type=16 --name=1)
translation_key="$(utf16_hex Translation)0000"
if [[ $version =~ ${translation_key}(0000)?(........) ]]; then
  pair=${BASH_REMATCH[2]}
  expect "VarFileInfo Translation" "0804 04b0" "$(printf '%04x %04x' "$(u16 "$pair" 0)" "$(u16 "$pair" 2)")"
else
  fail "VarFileInfo Translation: not found in the version block"
fi

# --- Program icon ------------------------------------------------------------------------
# The group directory: 6-byte header, then 14-byte entries (width, height, colours, reserved,
# planes, bit count, size, icon id).
group=$(resource_hex --type=14 --name=DEFAULT_ICON)
if [[ -z $group ]]; then
  fail "icon group DEFAULT_ICON: missing"
else
  expect "icon group DEFAULT_ICON image count" 1 "$(u16 "$group" 4)"
  expect "icon group DEFAULT_ICON entry" "128x128 32-bit" \
    "$(u8 "$group" 6)x$(u8 "$group" 7) $(u16 "$group" 12)-bit"
  # The image itself: a BITMAPINFOHEADER (height counts the mask too) or a PNG.
  image=$(resource_hex --type=3 --name="$(u16 "$group" 18)")
  if [[ ${image:0:16} == 89504e470d0a1a0a ]]; then
    ihdr=${image:32:26}
    size="$((16#${ihdr:0:8}))x$((16#${ihdr:8:8})) $(( 16#${ihdr:16:2} * (16#${ihdr:18:2} == 6 ? 4 : 0) ))-bit"
  elif [[ -n $image ]]; then
    size="$(u32 "$image" 4)x$(($(u32 "$image" 8) / 2)) $(u16 "$image" 14)-bit"
  fi
  expect "icon image of DEFAULT_ICON" "128x128 32-bit" "${size:-}"
fi

# --- Manifest ------------------------------------------------------------------------------
manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" 2>/dev/null | tr '\n\r\t' '   ')
if [[ -z $manifest ]]; then
  fail "manifest (RT_MANIFEST 1): missing"
else
  # attribute ELEMENT ATTRIBUTE prints the attribute's value.
  attribute() { grep -o "${2}=\"[^\"]*\"" <<<"$1" | head -n1 | cut -d'"' -f2; }
  controls=$(grep -o '<assemblyIdentity[^>]*"Microsoft.Windows.Common-Controls"[^>]*>' <<<"$manifest")
  if [[ -z $controls ]]; then
    fail "manifest: no dependency on Microsoft.Windows.Common-Controls"
  else
    expect "manifest Common-Controls version" 6.0.0.0 "$(attribute "$controls" version)"
    architecture=$(attribute "$controls" processorArchitecture)
    own=$([[ $machine == i386 ]] && echo x86 || echo amd64)
    if [[ $architecture == "*" || $architecture == "$own" ]]; then
      pass "manifest Common-Controls architecture: $architecture"
    else
      fail "manifest Common-Controls architecture: expected '*' or '$own', found '$architecture'"
    fi
  fi
  level=$(grep -o '<requestedExecutionLevel[^>]*>' <<<"$manifest")
  expect "manifest execution level" asInvoker "$(attribute "$level" level)"
fi

# --- Images the interface kit loads by name ------------------------------------------------
# name, file in resources/images, what identify must report for the resource's bytes.
while read -r name file format; do
  bytes=$(mktemp)
  wrestool -x --raw --type=10 --name="$name" "$exe" > "$bytes" 2>/dev/null
  if [[ ! -s $bytes ]]; then
    fail "RCDATA $name: missing"
  elif ! cmp -s "$bytes" "$images/$file"; then
    fail "RCDATA $name: not the bytes of images/$file"
  else
    # The format is named because ImageMagick cannot tell an ICO by its bytes; bytes of
    # another format fail to decode and report nothing.
    found=$(identify -format '%m %wx%h\n' "${format%% *}:$bytes" 2>/dev/null | head -n1)
    expect "RCDATA $name (images/$file)" "$format" "$found"
  fi
  rm -f "$bytes"
done <<'EOF'
FRAME_ICON_ICO orvendal.ico ICO 128x128
FRAME_ICON_JPG frame_icon.jpg JPEG 48x48
PICTURE_PNG picture.png PNG 499x527
SKIN_WINDOW_PNG window_skin.png PNG 96x96
SKIN_BUTTON_PNG button_normal.png PNG 45x25
SKIN_BUTTON_HOT_PNG button_hot.png PNG 45x25
SKIN_BUTTON_PRESSED_PNG button_pressed.png PNG 45x25
TITLE_CLOSE_PNG title_close.png PNG 30x30
TITLE_CLOSE_HOT_PNG title_close_hot.png PNG 30x30
TITLE_CLOSE_PRESSED_PNG title_close_pressed.png PNG 30x30
TITLE_MAX_PNG title_max.png PNG 30x30
TITLE_MAX_HOT_PNG title_max_hot.png PNG 30x30
TITLE_MAX_PRESSED_PNG title_max_pressed.png PNG 30x30
TITLE_RESTORE_PNG title_restore.png PNG 30x30
TITLE_RESTORE_HOT_PNG title_restore_hot.png PNG 30x30
TITLE_RESTORE_PRESSED_PNG title_restore_pressed.png PNG 30x30
EOF

# --- Kind of executable ----------------------------------------------------------------------
declare -A machines=([i386]=$((0x14c)) [x86-64]=$((0x8664)))
expect "PE machine is $machine (${machines[$machine]})" "${machines[$machine]}" "${info[MachineType]:-}"
expect "subsystem is Windows GUI (2)" 2 "${info[Subsystem]:-}"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
