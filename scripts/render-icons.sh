#!/usr/bin/env bash
# Renders the program's icon (data/icons/hicolor/scalable/apps/*.svg) into the PNG sizes the
# desktop and the window use. The PNGs are committed, so the build needs no SVG renderer; run
# this after changing the SVG, and commit the result. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=org.quelin.Center
sizes=(16 32 48 64 128 256)
icons=data/icons/hicolor
svg="$icons/scalable/apps/$app_id.svg"

if ! command -v rsvg-convert >/dev/null; then
  echo "render-icons.sh: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2
  exit 1
fi

for size in "${sizes[@]}"; do
  folder="$icons/${size}x${size}/apps"
  mkdir -p "$folder"
  rsvg-convert --width "$size" --height "$size" --output "$folder/$app_id.png" "$svg"
  echo "$folder/$app_id.png"
done
