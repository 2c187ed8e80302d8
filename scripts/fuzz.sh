#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (-DQUELIN_FUZZ=ON, in build-fuzz) and
# runs each one after the other for SECONDS (default 600) under AddressSanitizer and
# UndefinedBehaviorSanitizer, starting from a copy of its seed corpus in tests/fuzz/corpus, so the
# committed seeds stay as they are.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Each run's log is build-fuzz/fuzz-logs/TARGET.log; an input that crashes, leaks, trips UB or
# hangs for 10 s is kept as build-fuzz/fuzz-findings/TARGET-crash-... (replay it with
# build-fuzz/tests/fuzz/TARGET FILE). Fails when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_frame_receive fuzz_table_file fuzz_voice_files fuzz_hex_loader)
fi
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELIN_FUZZ=ON \
  -DQUELIN_BUILD_GUI=OFF -DQUELIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

corpus_copy=$(mktemp -d)
trap 'rm -rf "$corpus_copy"' EXIT
mkdir -p "$build/fuzz-logs" "$build/fuzz-findings"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

failed=()
for target in "${targets[@]}"; do
  mkdir -p "$corpus_copy/$target"
  cp tests/fuzz/corpus/"$target"/* "$corpus_copy/$target/"
  log="$build/fuzz-logs/$target.log"
  echo "=== $target for ${seconds} s"
  if "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-findings/$target-" "$corpus_copy/$target" >"$log" 2>&1; then
    # The last status line (coverage, features, corpus) and the number of inputs run.
    grep -E '^#[0-9]+' "$log" | tail -n 1
    grep -E '^stat::number_of_executed_units' "$log"
  else
    failed+=("$target")
    tail -n 40 "$log"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/fuzz-findings)"
  exit 1
fi
echo "Fuzzing found nothing in ${targets[*]}."
