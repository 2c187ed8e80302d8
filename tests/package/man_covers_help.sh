#!/usr/bin/env bash
# Checks that a program's manual page describes everything its --help lists: every long option,
# and every command word of a "Commands:" section (one that starts a line indented by two).
#   man_covers_help.sh PROGRAM MANPAGE
set -euo pipefail
program=$1
page=$2

help=$("$program" --help)
# In roff a hyphen is written \- ; compare on the plain text.
text=$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$page")

missing=0
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  if ! grep -q -- "$option" <<<"$text"; then
    echo "$page does not describe $option"
    missing=1
  fi
done
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z][a-z]*\)\b.*/\1/p' | sort -u)
for command in $commands; do
  if ! grep -qw -- "$command" <<<"$text"; then
    echo "$page does not describe the command $command"
    missing=1
  fi
done
exit $missing
