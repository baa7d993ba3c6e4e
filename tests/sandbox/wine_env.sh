# Sourced by scripts that run Windows programs: a fresh Wine prefix and home in a temp folder, a
# private Xvfb display, a Chinese locale, the Wine loader that fits the program, and `run_wine`,
# which starts a Windows program without the right to set the clock. `wine_env_cleanup` (the EXIT
# trap) stops everything started here.
set -euo pipefail
ORVENDAL_SANDBOX=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ORVENDAL_TMP=$(mktemp -d /tmp/orvendal-wine.XXXXXX)
export ORVENDAL_TMP
export WINEPREFIX="$ORVENDAL_TMP/prefix" HOME="$ORVENDAL_TMP/home"
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export WINEDEBUG="${WINEDEBUG:--all}" PYTHONDONTWRITEBYTECODE=1
mkdir -p "$HOME" "$WINEPREFIX"
XVFB_PID=

# Sets the Wine loader and prefix kind that run a Windows program, by the machine type in its PE
# header: 32-bit Wine and a 32-bit prefix for i686 builds, wine64 for x86-64 ones.
use_wine_for() {
  local header machine
  header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ' || true)
  machine=$(od -An -tx2 -j$((${header:-0} + 4)) -N2 "$1" 2>/dev/null | tr -d ' ' || true)
  case $machine in
    014c) WINE_LOADER=/usr/lib/wine/wine WINEARCH=win32 ;;
    8664) WINE_LOADER=/usr/lib/wine/wine64 WINEARCH=win64 ;;
    *) echo "$1 is neither an i686 nor an x86-64 Windows program (machine '$machine')" >&2
       return 1 ;;
  esac
  export WINE_LOADER WINEARCH
}

run_wine() {
  setpriv --bounding-set=-sys_time --inh-caps=-sys_time "$WINE_LOADER" "$@"
}

# The program's texts are code page 936 and its "A" calls read them in the ANSI code page, so
# Wine runs with a Chinese locale, as on the systems the program is for. Runs as other Windows
# systems make their locales in the same folder with make_locale.sh.
use_chinese_locale() {
  export LOCPATH=$ORVENDAL_TMP/locale
  mkdir -p "$LOCPATH"
  if ! bash "$ORVENDAL_SANDBOX/make_locale.sh" zh_CN.UTF-8; then
    echo "no Chinese locale: Wine's ANSI code page would not be 936" >&2
    return 1
  fi
  export LC_ALL=zh_CN.UTF-8
}

# Xvfb's lock and socket live in the shared /tmp, so the display is one that nobody holds.
start_xvfb() {
  local n=100
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=:$n
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2; return 1
}

# Maps the font names the windows ask for to an installed CJK face, so Chinese draws as text.
map_cjk_fonts() {
  local reg="$ORVENDAL_TMP/fonts.reg"
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"SimSun"="WenQuanYi Micro Hei"\r\n"宋体"="WenQuanYi Micro Hei"\r\n' \
    | iconv -f UTF-8 -t UTF-16 > "$reg"
  run_wine regedit "$reg" >/dev/null 2>&1
}

# One wineserver for the whole run: Debian's wrapper would otherwise stop it with its last client
# and every program would pay for starting it again.
make_prefix() {
  WINEDEBUG=-all /usr/lib/wine/wineserver -p
  run_wine wineboot -i >/dev/null 2>&1
  map_cjk_fonts
}

# What every test run needs before its first program: the loader for the program EXE, locale,
# display and a ready prefix. Usage: start_wine_session EXE
start_wine_session() {
  use_wine_for "$1"
  use_chinese_locale
  start_xvfb
  make_prefix
}

wine_env_cleanup() {
  WINEDEBUG=-all /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    # Waiting lets Xvfb remove its lock before a namespace around it ends and takes it down hard.
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  rm -rf "$ORVENDAL_TMP"
}
trap wine_env_cleanup EXIT
