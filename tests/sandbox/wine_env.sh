# Sourced by test scripts: a fresh Wine prefix and home in a temp folder, a private Xvfb display,
# and `run_wine` that starts a Windows program without the right to set the clock.
# Everything started here is stopped by `wine_env_cleanup` (set as an EXIT trap).
set -euo pipefail
ORVENDAL_TMP=$(mktemp -d /tmp/orvendal-wine.XXXXXX)
export WINEPREFIX="$ORVENDAL_TMP/prefix" HOME="$ORVENDAL_TMP/home"
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export WINEARCH=win64 WINEDEBUG="${WINEDEBUG:--all}" LC_ALL=C.UTF-8
mkdir -p "$HOME"
# The program is made for machines that keep China's time (UTC+8). A POSIX zone string, because
# the C runtime inside Wine reads TZ itself and knows no zone names such as Asia/Shanghai.
export TZ=CST-8
WINE_LOADER=/usr/lib/wine/wine64
XVFB_PID=

run_wine() {
  setpriv --bounding-set=-sys_time --inh-caps=-sys_time "$WINE_LOADER" "$@"
}

start_xvfb() {
  local display=:${1:-91}
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=$display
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

make_prefix() {
  run_wine wineboot -i >/dev/null 2>&1
  map_cjk_fonts
}

wine_env_cleanup() {
  WINEDEBUG=-all /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$ORVENDAL_TMP"
}
trap wine_env_cleanup EXIT
