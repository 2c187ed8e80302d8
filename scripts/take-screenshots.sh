#!/usr/bin/env bash
# Takes the user guide's pictures from the program as it is: each page of the real window on the
# built-in demo instrument, under a virtual X server, into docs/images/page-N.png, and the
# Voice Manager page with its table area open into docs/images/tables.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quelin-center

# A settings folder of its own, so that taking pictures leaves the user's settings alone.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

mkdir -p docs/images
for page in 0 1 2 3 4 5; do
  XDG_CONFIG_HOME="$config" xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
    build/src/gui/quelin-center --demo --page "$page" --screenshot "docs/images/page-$page.png" >/dev/null
  echo "docs/images/page-$page.png"
done
XDG_CONFIG_HOME="$config" xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  build/src/gui/quelin-center --demo --tables --screenshot docs/images/tables.png >/dev/null
echo docs/images/tables.png
