#!/usr/bin/env bash
# Runs every `quelinctl` example of the user guide, in the order it gives them, in a scratch
# folder with settings of its own: the guide promises that each runs as it stands against the
# demo instrument. `quelinctl doctor` describes the machine, so only its run, not its verdict,
# is checked.
#   guide_examples.sh GUIDE QUELINCTL
set -uo pipefail
guide=$1
quelinctl=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
cd "$scratch"

examples=$(sed -n 's/^    quelinctl \(.*\)$/\1/p' "$guide" | sed 's/[[:space:]]*#.*$//')
if [[ -z $examples ]]; then
  echo "no quelinctl examples found in $guide"
  exit 1
fi

failed=0
while IFS= read -r arguments; do
  eval "set -- $arguments"
  "$quelinctl" "$@" >output.txt 2>&1
  status=$?
  if [[ $1 == doctor && $status -le 1 ]]; then
    status=0
  fi
  if [[ $status -ne 0 ]]; then
    echo "FAILED (exit $status): quelinctl $arguments"
    sed 's/^/    /' output.txt
    failed=1
  else
    echo "ok: quelinctl $arguments"
  fi
done <<<"$examples"
exit $failed
