#!/usr/bin/env bash
# The share of one core the window takes on one page, by thread, and its timer's intervals: the
# per-page part of scripts/measure-gui.sh, which now measures after the program has settled
# rather than over its whole run.
#   scripts/measure-gui-cpu.sh [SECONDS] [PAGE]   (defaults: 20 seconds, page 2 = Pitch Input)
exec "$(dirname "$0")/measure-gui.sh" "${1:-20}" "${2:-2}"
