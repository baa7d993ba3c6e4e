#!/usr/bin/env bash
# Shows tests/readme/check_commands.sh passing a README whose commands are scripts stored
# executable, and failing one whose script is stored without its executable bit, one that names a
# file the repository lacks, and one that gives no command of the repository at all.
set -euo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check_commands.sh
work=$(mktemp -d /tmp/orvendal-readme-check.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# repository NAME README_TEXT SCRIPT:MODE...: a git repository whose index holds the scripts.
repository() {
  local dir=$work/$1 entry
  mkdir -p "$dir/scripts"
  git -C "$dir" init -q
  printf '%s\n' "$2" > "$dir/README.md"
  shift 2
  for entry in "$@"; do
    printf '#!/bin/sh\n' > "$dir/${entry%%:*}"
    git -C "$dir" add -- "${entry%%:*}"
    git -C "$dir" update-index --chmod="${entry#*:}" -- "${entry%%:*}"
  done
  echo "$dir"
}

expect() {
  local outcome=$1 name=$2 dir=$3 output
  if output=$(bash "$check" "$dir" 2>&1); then got=passes; else got=fails; fi
  if [ "$got" = "$outcome" ]; then
    echo "ok   $name: the check $got"
  else
    echo "FAIL $name: the check $got, expected it to be the other way"
    failures=$((failures + 1))
  fi
  sed 's/^/       /' <<< "$output"
}

two_commands='# Example

```sh
scripts/run.sh     # starts it
scripts/test.sh    # tests it
```

```sh
cmake --preset native && cmake --build --preset native
```

`scripts/notes.sh` is only named in prose.'

expect passes "both commands stored executable" \
  "$(repository good "$two_commands" scripts/run.sh:+x scripts/test.sh:+x scripts/notes.sh:-x)"
expect fails "the run command stored without its executable bit" \
  "$(repository no_bit "$two_commands" scripts/run.sh:-x scripts/test.sh:+x)"
expect fails "the test command missing from the repository" \
  "$(repository missing "$two_commands" scripts/run.sh:+x)"
expect fails "a README that gives no command of the repository" \
  "$(repository none $'# Example\n\n```sh\ncmake --preset native\n```' scripts/run.sh:+x)"
expect passes "a command written with ./" \
  "$(repository dotted $'```bash\n./scripts/run.sh\n```' scripts/run.sh:+x)"

[ "$failures" -eq 0 ]
