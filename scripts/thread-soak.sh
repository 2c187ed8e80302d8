#!/usr/bin/env bash
# The threads under ThreadSanitizer for longer than ./test.sh does:
#  1. the live pages on quelin-sim's pseudo-terminal (form.LivePagesOnSimulator): the window with
#     the real serial port layer, its reader thread and the display thread, each live page
#     streaming for SECONDS (the pitch page switching between 1s/div and 5ms/div), page changes
#     in between;
#  2. the Qt window on the demo instrument (quelin-soak) for SECONDS x 2, every page and transfer,
#     with Qt's own reports suppressed by tests/tsan-qt.supp (Qt itself is not instrumented).
# Any report fails the run. (The window's run tolerates message boxes: ThreadSanitizer slows the
# window enough that a table write on the demo line loses its checksum answer; they are listed.)
#   scripts/thread-soak.sh [SECONDS]   (default 60; builds in build-tsan-soak)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${BUILD_DIR:-build-tsan-soak}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELIN_BUILD_GUI=ON -DQUELIN_BUILD_BENCH=OFF \
  -DQUELIN_SANITIZER=thread >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target tests_form quelin-sim quelin-soak

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen

echo "=== live pages on quelin-sim, $seconds s per live page"
QUELIN_LIVE_SECONDS="$seconds" TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$build/tests/tests_form" --gtest_filter='LivePagesOnSimulator.*'

echo "=== the Qt window on the demo instrument, $((seconds * 2)) s"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan-qt.supp" \
  "$build/tests/soak/quelin-soak" "$((seconds * 2))" --tolerate-messages
echo "No ThreadSanitizer report."
