#!/usr/bin/env bash
# Installs what building and testing Orvendal needs on a Debian 12 machine, as root.
# Quick when everything is already there: apt is only asked for what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest
  g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 xvfb xdotool x11-apps x11-utils imagemagick
  fonts-wqy-microhei icoutils libimage-exiftool-perl liblnk-utils
  chrony faketime iproute2 util-linux python3 hyperfine procps locales
)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  updated=no
fi

# install_missing PACKAGE...: installs those of the packages that are not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # chrony's package starts a system daemon; keep it from running so it can never touch the clock.
  printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d && chmod +x /usr/sbin/policy-rc.d
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  rm -f /usr/sbin/policy-rc.d
}

install_missing "${packages[@]}"
# Where the kernel refuses 32-bit processes, as Wine's 32-bit loader then shows, or where
# ORVENDAL_I686_VM=1 asks for it, the i686 suite runs in a VM made from Debian's packages.
if [ "${ORVENDAL_I686_VM:-}" = 1 ] || ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  install_missing qemu-system-x86 debootstrap e2fsprogs
fi
# Whatever started it, no system chronyd may run here.
if pgrep -x chronyd >/dev/null && [ -f /run/chrony/chronyd.pid ]; then
  kill "$(cat /run/chrony/chronyd.pid)" 2>/dev/null || true
fi
exit 0
