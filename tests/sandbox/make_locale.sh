#!/usr/bin/env bash
# Makes the Unix locale NAME (zh_CN.UTF-8, fr_FR.UTF-8, ...) in $LOCPATH unless it is there
# already. A Wine process takes its ANSI code page from its locale: zh_CN gives 936, fr_FR 1252,
# zh_TW 950. Usage: make_locale.sh NAME
set -euo pipefail
name=$1
: "${LOCPATH:?names the folder that holds the locales of the sandbox}"
if [ ! -d "$LOCPATH/$name" ]; then
  # localedef may end non-zero over warnings and still make the locale: the folder decides.
  localedef -i "${name%%.*}" -f "${name#*.}" "$LOCPATH/$name" >/dev/null 2>&1 || true
fi
[ -d "$LOCPATH/$name" ] || { echo "localedef could not make $name (package locales)" >&2; exit 1; }
