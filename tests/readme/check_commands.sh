#!/usr/bin/env bash
# Every command that the README gives a user to type (the lines of its sh code blocks) and that
# names a file of the repository, such as scripts/run.sh, must be a file that git stores
# executable: a clone makes its files with the stored mode, and a script stored without its
# executable bit answers "Permission denied". Lines that start a tool of the system (cmake, ...)
# name no file of the repository and are left alone.
# Usage: check_commands.sh [REPOSITORY]   (default: this clone; reads REPOSITORY/README.md)
# Prints one line per command; fails when one is not an executable file of the repository, and
# when the README gives no command of the repository at all.
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
readme=$repo/README.md
[ -f "$readme" ] || { echo "no README.md in $repo" >&2; exit 1; }
git -C "$repo" rev-parse --git-dir >/dev/null 2>&1 || { echo "$repo is no git clone" >&2; exit 1; }

# The first word of every line inside a fenced block marked sh, bash or shell.
commands=$(awk '
  /^```/ { if (inside) { inside = 0 } else { inside = ($0 ~ /^```(sh|bash|shell)[[:space:]]*$/) }; next }
  inside && $1 !~ /^#/ && NF > 0 { print $1 }' "$readme")

checked=0 failed=0
for command in $commands; do
  command=${command#./}
  case $command in */*) ;; *) continue ;; esac
  checked=$((checked + 1))
  mode=$(git -C "$repo" ls-files -s -- "$command" | awk '{ print $1 }')
  case $mode in
    100755) echo "ok   $command is stored executable" ;;
    100644) echo "FAIL $command is stored without its executable bit (git update-index --chmod=+x)"
            failed=$((failed + 1)) ;;
    *) echo "FAIL $command is no file of the repository${mode:+ (mode $mode)}"
       failed=$((failed + 1)) ;;
  esac
done
if [ "$checked" -eq 0 ]; then
  echo "FAIL the README gives no command of the repository in a sh block"
  exit 1
fi
[ "$failed" -eq 0 ]
