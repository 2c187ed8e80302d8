#!/usr/bin/env bash
# Builds the Debian package quelin-center_<version>_<arch>.deb: installs what the build is
# missing, builds the programs (RelWithDebInfo, with the window, no sanitizer) in build/ and
# packs them with CPack. Install the result with: sudo apt install ./quelin-center_*.deb
#
# scripts/build-deb.sh [OUTPUT_DIR]    (default: the repository's top folder)
set -euo pipefail
cd "$(dirname "$0")/.."

output_dir=$(realpath -m "${1:-.}")
build_dir=build

scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELIN_BUILD_GUI=ON -DQUELIN_SANITIZER= \
  >/dev/null
cmake --build "$build_dir" --target quelin-center quelinctl quelin-sim quelin_man_pages
mkdir -p "$output_dir"
(cd "$build_dir" && cpack -G DEB -B "$output_dir" >/dev/null)
rm -rf "$output_dir/_CPack_Packages"
deb=$(ls -t "$output_dir"/quelin-center_*.deb | head -n 1)
echo "Built $deb"
echo "Install it with: sudo apt install $deb"
