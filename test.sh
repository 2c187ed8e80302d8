#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (with the GUI test
# under Qt's offscreen platform), then every test again under AddressSanitizer + UndefinedBehaviorSanitizer,
# then the tests of the threaded parts (link, demo, form, sim) under ThreadSanitizer, and last the
# fuzz targets for 15 s each (scripts/fuzz.sh, clang, in build-fuzz).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$PWD/build-test-config"
mkdir -p "$XDG_CONFIG_HOME"

# MIDI tests talk through a JACK server on a dummy back end (there is no sound hardware).
jack_pid=""
stop_jack() { [ -n "$jack_pid" ] && kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null; true; }
trap stop_jack EXIT
if command -v jackd >/dev/null && ! jack_lsp >/dev/null 2>&1; then
  JACK_NO_AUDIO_RESERVATION=1 jackd --no-realtime -d dummy -r 48000 -p 256 >build-jackd.log 2>&1 &
  jack_pid=$!
  for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 1  # let the server's first process cycles settle
fi

run_suite() {
  local dir=$1
  shift
  echo "=== $dir"
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300 ${CTEST_ARGS:-}) | tee "$dir/ctest.log"
  local total not_run
  total=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$dir/ctest.log" | tail -n 1)
  not_run=$(grep -c ' (Skipped)$' "$dir/ctest.log" || true)
  passed=$((passed + ${total:-0} - not_run))
  skipped=$((skipped + not_run))
}
passed=0
skipped=0

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DQUELIN_BUILD_GUI=ON -DQUELIN_BUILD_BENCH=OFF \
  -DQUELIN_SANITIZER=address,undefined
TSAN_OPTIONS=halt_on_error=1 CTEST_ARGS="-R ^(app|link|demo|form|sim)\\." \
  run_suite build-tsan -DCMAKE_BUILD_TYPE=Debug -DQUELIN_BUILD_GUI=OFF -DQUELIN_BUILD_BENCH=OFF \
  -DQUELIN_SANITIZER=thread
echo "=== build-fuzz"
scripts/fuzz.sh 15
echo "All test suites passed."
echo "$passed passed, 0 failed, $skipped skipped"
