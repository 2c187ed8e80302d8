#!/usr/bin/env bash
# How quelin-center performs on the demo instrument (--demo) on the offscreen platform, as a
# Markdown report:
#   - start-up: the time from the process's start to the window shown (--quit-when-shown), the
#     median of START_RUNS runs;
#   - resident memory on General Info, 1 s after the start and after MEMORY_SECONDS;
#   - each page's share of one core over SECONDS, measured after SETTLE seconds so that start-up
#     is not counted: the whole process and its threads (main, serial reader, display, the rest),
#     from /proc/PID/task/*/stat;
#   - the intervals of the window's 10 ms timer on each page (--tick-stats, recorded in the
#     program itself for SECONDS after a settle time).
#
#   scripts/measure-gui.sh [SECONDS [PAGE...]]
#     SECONDS  length of each page's measurement (default 10)
#     PAGE...  measure only these pages (0 General Info ... 5 Misc), without the start-up and
#              memory runs
#   Environment: BUILD_DIR (build), SETTLE (3), START_RUNS (5), MEMORY_SECONDS (60).
#
# The figures are only as quiet as the machine: run it with nothing else busy.
set -euo pipefail
cd "$(dirname "$0")/.."

invocation="$0 $*"
seconds=${1:-10}
shift || true
pages=("$@")
build=${BUILD_DIR:-build}
settle=${SETTLE:-3}
start_runs=${START_RUNS:-5}
memory_seconds=${MEMORY_SECONDS:-60}
program="$build/src/gui/quelin-center"
if [[ ! -x $program ]]; then
  echo "Build first: cmake --build $build --target quelin-center" >&2
  exit 1
fi
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [SECONDS [PAGE...]]" >&2
  exit 2
fi
full_report=1
if ((${#pages[@]} > 0)); then
  full_report=0
else
  pages=(0 1 2 3 4 5)
fi

page_names=("General Info" "Volume Input" "Pitch Input (\"1s/div\" roll)" "Outputs" "Voice Manager" "Misc")
cpu_goals=("< 3%" "< 10%" "< 10%" "" "" "")
ticks_per_second=$(getconf CLK_TCK)

config=$(mktemp -d)
work=$(mktemp -d)
running=""
cleanup() {
  if [[ -n $running ]]; then
    kill -TERM "$running" 2>/dev/null || true
    wait "$running" 2>/dev/null || true
  fi
  rm -rf "$config" "$work"
}
trap cleanup EXIT

# Starts the program in the background with the given options; its pid in $running.
launch() {
  XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen "$program" --demo "$@" >"$work/out" 2>"$work/err" &
  running=$!
}

# Waits for the program started last and forgets it.
finish() {
  local status=0
  wait "$running" || status=$?
  running=""
  if ((status != 0)); then
    echo "quelin-center ended with status $status:" >&2
    cat "$work/err" >&2
    exit 1
  fi
}

# The wall clock in seconds and the CPU clock ticks of the process and of its threads by role:
# "wall W", "total T", then "main T", "reader T", "display T" (threads of other names are left
# to "other", which is the total less these, so that threads that ended are counted too).
snapshot() {
  local pid=$1 task tid name fields role
  echo "wall $EPOCHREALTIME"
  fields=$(sed 's/.*) //' "/proc/$pid/stat")
  awk '{ print "total", $12 + $13 }' <<<"$fields"
  for task in /proc/"$pid"/task/*; do
    tid=${task##*/}
    name=$(cat "$task/comm" 2>/dev/null) || continue
    fields=$(sed 's/.*) //' "$task/stat" 2>/dev/null) || continue
    case $name in
      "serial reader") role=reader ;;
      display) role=display ;;
      *) [[ $tid == "$pid" ]] && role=main || role=thread ;;
    esac
    awk -v role="$role" '{ print role, $12 + $13 }' <<<"$fields"
  done
}

# Percent of one core per role between two snapshots: "total main reader display other".
cpu_shares() {
  awk -v hz="$ticks_per_second" '
    FNR == NR { before[$1] += $2; next }
    { after[$1] += $2 }
    END {
      wall = after["wall"] - before["wall"]
      n = split("total main reader display", roles, " ")
      for (i = 1; i <= n; ++i) { share[roles[i]] = (after[roles[i]] - before[roles[i]]) / hz / wall * 100 }
      # Each figure is rounded to the clock tick, so the difference may come out a little below 0.
      other = share["total"] - share["main"] - share["reader"] - share["display"]
      if (other < 0) { other = 0 }
      printf "%.1f %.1f %.1f %.1f %.1f\n", share["total"], share["main"], share["reader"], share["display"], other
    }' "$1" "$2"
}

rss_mb() {
  awk -v field="$2" '$1 == field":" { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

measure_start_up() {
  local run line from_start=() from_main=()
  for ((run = 0; run < start_runs; ++run)); do
    launch --quit-when-shown
    finish
    line=$(grep '^window shown:' "$work/out")
    from_start+=("$(sed -E 's/.*: ([0-9.]+) ms after the process started.*/\1/' <<<"$line")")
    from_main+=("$(sed -E 's/.* ([0-9.]+) ms after main began.*/\1/' <<<"$line")")
  done
  echo "### Start-up: process start to window shown (goal < 300 ms)"
  echo
  echo "| measured from | median of $start_runs | runs (ms) |"
  echo "|---|---|---|"
  echo "| the process's start (/proc/self/stat, to 10 ms) | $(printf '%s\n' "${from_start[@]}" | median) ms | ${from_start[*]} |"
  echo "| the start of main | $(printf '%s\n' "${from_main[@]}" | median) ms | ${from_main[*]} |"
  echo
}

measure_memory() {
  local after_start after_run peak
  launch
  sleep 1
  after_start=$(rss_mb "$running" VmRSS)
  sleep $((memory_seconds - 1))
  after_run=$(rss_mb "$running" VmRSS)
  peak=$(rss_mb "$running" VmHWM)
  kill -TERM "$running"
  finish
  echo "### Resident memory on General Info"
  echo
  echo "| when | RSS |"
  echo "|---|---|"
  echo "| 1 s after start | $after_start MB |"
  echo "| $memory_seconds s after start | $after_run MB |"
  echo "| peak (VmHWM) | $peak MB |"
  echo
}

# One run per page: the program records its ticks from SETTLE + 1 s after start-up for SECONDS
# and then closes itself, so it is still running when the CPU window [SETTLE, SETTLE + SECONDS]
# after launch ends.
measure_pages() {
  local page cpu_rows=() tick_rows=() rss ticks total main reader display other
  for page in "${pages[@]}"; do
    launch --page "$page" --settle $((settle + 1)) --tick-stats "$seconds"
    sleep "$settle"
    snapshot "$running" >"$work/before"
    sleep "$seconds"
    snapshot "$running" >"$work/after"
    rss=$(rss_mb "$running" VmRSS)
    finish
    read -r total main reader display other <<<"$(cpu_shares "$work/before" "$work/after")"
    cpu_rows+=("| $page ${page_names[page]} | **$total%** | $main% | $reader% | $display% | $other% | ${cpu_goals[page]:-none set} | $rss MB |")
    ticks=$(grep '^tick intervals:' "$work/out" |
      sed -E 's/.*count ([0-9]+), median ([0-9.]+) ms, p99 ([0-9.]+) ms, max ([0-9.]+) ms.*/\1 | \2 ms | \3 ms | \4 ms/')
    tick_rows+=("| $page ${page_names[page]} | $ticks |")
  done
  echo "### Share of one core, ${seconds} s measured after ${settle} s of running"
  echo
  echo "| page | process | main | serial reader | display | other threads | goal | RSS at end |"
  echo "|---|---|---|---|---|---|---|---|"
  printf '%s\n' "${cpu_rows[@]}"
  echo
  echo "### Intervals of the 10 ms timer, ${seconds} s recorded after $((settle + 1)) s"
  echo
  echo "| page | intervals | median | 99th percentile | max |"
  echo "|---|---|---|---|---|"
  printf '%s\n' "${tick_rows[@]}"
  echo
}

echo "## quelin-center on the demo instrument, offscreen"
echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average at start $(cut -d' ' -f1-3 /proc/loadavg)," \
  "\`${invocation% }\`"
echo
if ((full_report)); then
  measure_start_up
  measure_memory
fi
measure_pages
