#!/usr/bin/env bash
# How close quelinctl's transfers come to the serial line's limit. Each transfer runs RUNS times
# (default 3) against quelin-sim --pace on a pseudo-terminal, whose --stats counts the frames,
# bytes and turns (round trips) that crossed and times them; the median run is reported.
#   scripts/measure-transfers.sh [RUNS]      BUILD_DIR (default build); DEMO=1 also times the
#                                            whole commands on the built-in demo instrument
#
# The transfer itself is timed from its first turn (a chunk request, a block, the voice words) to
# the program's next turn after its last one, when the program has acted on the last answer.
# The line's bound is every byte of those turns at 10 bits per byte and 38400 baud, plus one
# 10 ms tick per turn: the program sends one request per tick and waits for its answer.
#
# On the pseudo-terminal only the instrument's bytes are paced: what the program writes crosses
# at once (the terminal takes kilobytes without blocking, and its output queue always reads
# empty, so a send never waits for its frame to leave). The measured time is therefore held
# against the bound without the program's bytes ("pty bound"); "with its bytes" adds their line
# time to the measurement, as on a serial line, where each send waits for its frame to cross.
# (Holding the program's writes back while the line is busy, with the terminal's output stopped,
# does not work: the program writes a block's 256 frames within about a millisecond, before the
# emulator can stop it, and the backlog then outlasts its 20 ms write limit and 300 ms silence.)
# The demo instrument paces both directions inside quelinctl, but only the whole command can be
# timed there.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-3}
build=${BUILD_DIR:-build}
if [[ ! $runs =~ ^[1-9][0-9]*$ ]]; then
  echo "Usage: scripts/measure-transfers.sh [RUNS]   (RUNS: a whole number from 1, default 3)" >&2
  exit 2
fi
sim="$build/src/sim/quelin-sim"
ctl="$build/src/cli/quelinctl"
for program in "$sim" "$ctl"; do
  if [[ ! -x $program ]]; then
    echo "Build first: cmake --build $build --target quelin-sim quelinctl" >&2
    exit 1
  fi
done

work=$(mktemp -d)
sim_pid=
cleanup() {
  if [[ -n $sim_pid ]]; then kill "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Settings and backups of quelinctl stay in the scratch folder.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

now_ns() { date +%s%N; }

# Starts quelin-sim --pace with its traffic going to $1; sets sim_pid and pty.
start_sim() {
  "$sim" --pace --stats "$1" >"$work/sim.out" 2>"$work/sim.err" &
  sim_pid=$!
  pty=
  for _ in $(seq 100); do
    pty=$(head -n 1 "$work/sim.out" 2>/dev/null || true)
    [[ -n $pty ]] && return 0
    sleep 0.05
  done
  echo "quelin-sim did not start: $(cat "$work/sim.err")" >&2
  exit 1
}

# Stops quelin-sim, which then writes its traffic.
stop_sim() {
  kill -TERM "$sim_pid"
  wait "$sim_pid" || true
  sim_pid=
}

# quelinctl ARGS... on a fresh quelin-sim, its traffic into $stats_file and its whole run's
# time (milliseconds) into $process_ms. A failed command ends the measurement.
run_on_sim() {
  start_sim "$stats_file"
  local start end
  start=$(now_ns)
  if ! "$ctl" --port "$pty" "$@" >"$work/ctl.out" 2>"$work/ctl.err"; then
    stop_sim
    echo "quelinctl $* failed: $(cat "$work/ctl.err")" >&2
    exit 1
  fi
  end=$(now_ns)
  stop_sim
  process_ms=$(((end - start) / 1000000))
}

# The figures of a transfer in a traffic file: its turns are those whose first frame KIND
# names (chunks of TARGET, blocks and commits, voice words). Prints: frames and bytes each way
# (program to instrument, then back), turns, measured microseconds; then the same for the whole
# run (first byte received to last sent).
transfer_figures() {
  local kind=$1 target=${2:-}
  awk -v kind="$kind" -v target="$target" '
    function ours(id, d1, d2, d3, d4) {
      if (kind == "chunks") return id == "0x00" && d1 == "0x004c" && d2 == "0x0005" && d3 == target && d4 != "0xffff"
      if (kind == "blocks") return id == "0x0e" || (id == "0x00" && d1 == "0x004d")
      if (kind == "words") return id == "0x00" && d1 == "0x0015"
      return 0
    }
    $1 == "frames_in" { all_fo = $2 } $1 == "bytes_in" { all_bo = $2 }
    $1 == "frames_out" { all_fi = $2 } $1 == "bytes_out" { all_bi = $2 }
    $1 == "turns" { all_turns = $2 } $1 == "last_us" { all_us = $2 }
    $1 == "turn" {
      n++; start[n] = $2; end[n] = $3; fo[n] = $4; bo[n] = $5; fi[n] = $6; bi[n] = $7
      if (ours($8, $9, $10, $11, $12)) { if (!first) first = n; last = n }
    }
    END {
      if (!first) { print "none"; exit 1 }
      stop = last < n ? start[last + 1] : end[last]
      for (i = first; i <= last; i++) { f_o += fo[i]; b_o += bo[i]; f_i += fi[i]; b_i += bi[i] }
      print f_o, f_i, b_o, b_i, last - first + 1, stop - start[first], all_fo, all_fi, all_bo, all_bi, all_turns, all_us
    }' "$stats_file"
}

# The median of a list of numbers, each a line "value rest...", sorted by value.
median_line() { sort -n | awk '{ line[NR] = $0 } END { print line[int((NR + 1) / 2)] }'; }

# Input files: what the emulator holds, saved by quelinctl; a HEX file of 64 blocks (11..74,
# all of them full, 32-byte records, CR LF line ends).
make_inputs() {
  echo "making the input files" >&2
  stats_file="$work/inputs.txt"
  run_on_sim config save "$work/in.cfg"
  run_on_sim table save 3 "$work/in.tb"
  run_on_sim voice save "$work/in.vx"
  awk 'function record(count, address, type, data,   sum, text, i) {
         sum = count + int(address / 256) + address % 256 + type
         text = sprintf(":%02X%04X%02X", count, address, type)
         for (i = 1; i <= count; i++) { text = text sprintf("%02X", data[i]); sum += data[i] }
         return text sprintf("%02X", (256 - sum % 256) % 256) "\r\n"
       }
       BEGIN {
         seed = 1; upper = -1
         for (address = 11 * 2048; address < 75 * 2048; address += 32) {
           if (int(address / 65536) != upper) {
             upper = int(address / 65536); high[1] = 0; high[2] = upper
             printf "%s", record(2, 0, 4, high)
           }
           for (i = 1; i <= 32; i++) { seed = (seed * 75 + 74) % 65537; data[i] = seed % 256 }
           printf "%s", record(32, address % 65536, 0, data)
         }
         printf ":00000001FF\r\n"
       }' >"$work/in.hex"
  "$ctl" firmware check "$work/in.hex" | grep -q "^Blocks: 64$" || {
    echo "the generated HEX file does not make 64 blocks" >&2
    exit 1
  }
}

# One row of each table for a transfer: NAME KIND TARGET -- QUELINCTL ARGUMENTS.
transfer_rows=()
command_rows=()
measure() {
  local name=$1 kind=$2 target=$3
  shift 4
  local samples="$work/samples.txt" demo_samples="$work/demo.txt"
  : >"$samples"
  : >"$demo_samples"
  for ((run = 1; run <= runs; run++)); do
    echo "$name: run $run of $runs" >&2
    stats_file="$work/stats.$run.txt"
    run_on_sim "$@"
    local figures
    figures=$(transfer_figures "$kind" "$target") || {
      echo "$name: no turn of its kind in the traffic" >&2
      exit 1
    }
    echo "$figures $process_ms" | awk '{ print $6, $0 }' >>"$samples"
    if [[ ${DEMO:-0} == 1 ]]; then
      local start end
      start=$(now_ns)
      "$ctl" --demo "$@" >/dev/null 2>"$work/demo.err" || {
        echo "quelinctl --demo $* failed: $(cat "$work/demo.err")" >&2
        exit 1
      }
      end=$(now_ns)
      echo $(((end - start) / 1000000)) >>"$demo_samples"
    fi
  done
  local chosen demo_ms=
  chosen=$(median_line <"$samples")
  [[ ${DEMO:-0} == 1 ]] && demo_ms=$(median_line <"$demo_samples")
  transfer_rows+=("$(echo "$chosen" | awk -v name="$name" '
    function line_s(bytes) { return bytes * 10 / 38400 }
    {
      fo = $2; fi = $3; bo = $4; bi = $5; turns = $6; us = $7
      bound = line_s(bo + bi) + 0.010 * turns
      pty = line_s(bi) + 0.010 * turns
      measured = us / 1e6
      with_bytes = measured + line_s(bo)
      printf "| %s | %d / %d | %d / %d | %d | %.3f | %.3f | %.3f | %.2f | %.3f | %.2f |", name, fo, fi, bo, bi, turns,
             bound, pty, measured, measured / pty, with_bytes, with_bytes / bound
    }')")
  command_rows+=("$(echo "$chosen" | awk -v name="$name" -v demo="$demo_ms" '
    function line_s(bytes) { return bytes * 10 / 38400 }
    {
      bo = $10; bi = $11; turns = $12; us = $13; process = $14 / 1000
      bound = line_s(bo + bi) + 0.010 * turns
      pty = line_s(bi) + 0.010 * turns
      printf "| %s | %d / %d | %d | %.3f | %.3f | %.3f | %.3f |", name, bo, bi, turns, bound, pty, us / 1e6, process
      if (demo != "") printf " %.3f | %.2f |", demo / 1000, demo / 1000 / bound
    }')")
}

make_inputs
measure "configuration read (config save)" chunks 0xffff -- config save "$work/out.cfg"
measure "configuration write (config load --no-backup)" blocks - -- config load "$work/in.cfg" --no-backup
measure "table read (table save 3)" chunks 0x0003 -- table save 3 "$work/out.tb"
measure "table write (table load 3 --yes)" blocks - -- table load 3 "$work/in.tb" --yes
measure "voice write from a file (voice load)" words - -- voice load "$work/in.vx"
measure "firmware write, 64 blocks (firmware write --yes)" blocks - -- firmware write "$work/in.hex" --yes

echo "Transfers: quelin-sim --pace on a pseudo-terminal, median of $runs runs"
echo
echo "| transfer | frames out / in | bytes out / in | round trips | bound (s) | pty bound (s) | measured (s) | measured / pty bound | with its bytes (s) | with its bytes / bound |"
echo "|---|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${transfer_rows[@]}"
echo
echo "out: from the program; in: to it. bound: all bytes at 38400 baud 8N1 plus 10 ms per round trip."
echo "pty bound: the instrument's bytes only, which is all the pseudo-terminal paces. measured: from"
echo "the transfer's first round trip to the program's next request after its last. with its bytes:"
echo "measured plus the line time of the program's bytes."
echo
echo "Whole commands (same runs): the line from the first byte to the last, and the whole process"
echo
if [[ ${DEMO:-0} == 1 ]]; then
  echo "| command | bytes out / in | round trips | bound (s) | pty bound (s) | line busy (s) | process (s) | process on --demo (s) | demo / bound |"
  echo "|---|---|---|---|---|---|---|---|---|"
else
  echo "| command | bytes out / in | round trips | bound (s) | pty bound (s) | line busy (s) | process (s) |"
  echo "|---|---|---|---|---|---|---|"
fi
printf '%s\n' "${command_rows[@]}"
