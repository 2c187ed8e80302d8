#!/usr/bin/env bash
# How much of one core the window takes while the pitch roll runs at the demo instrument's full
# stream rate: the program on the offscreen platform, on the Pitch Input page, for a while; then
# its user and system time against the time it ran.
#   scripts/measure-gui-cpu.sh [SECONDS] [PAGE]   (defaults: 20 seconds, page 2 = Pitch Input)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
page=${2:-2}
build=${BUILD_DIR:-build}
program="$build/src/gui/quelin-center"
if [[ ! -x $program ]]; then
  echo "Build first: cmake --build $build --target quelin-center" >&2
  exit 1
fi

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

# SIGTERM closes the window as its close button does, so the run ends normally.
TIMEFORMAT='%R %U %S'
times=$( { time XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
  timeout -s TERM "$seconds" "$program" --demo --page "$page" >/dev/null 2>&1 || true; } 2>&1 )
read -r real user system <<<"$times"
awk -v r="$real" -v u="$user" -v s="$system" -v p="$page" \
  'BEGIN { printf "page %d: %.1f s run, %.2f s user + %.2f s system = %.1f%% of one core\n", p, r, u, s, 100 * (u + s) / r }'
