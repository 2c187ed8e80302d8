#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quelin Center on its built-in demo instrument.
# Without a display it runs under a virtual X server, saves a screenshot of the window and ends.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quelin-center quelin-sim quelinctl

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/gui/quelin-center --demo "$@"
fi

shot="$PWD/build/quelin-center-screenshot.png"
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting Quelin Center on the demo"
echo "instrument under a virtual X server (Xvfb). It saves a screenshot of its window after three"
echo "seconds and then closes."
status=0
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  build/src/gui/quelin-center --demo --screenshot "$shot" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "Quelin Center ended with status $status; no screenshot was saved." >&2
  exit "$status"
fi
echo "Done. To use the window, run ./run.sh again with a display (DISPLAY or WAYLAND_DISPLAY set)."
