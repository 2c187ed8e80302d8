#!/usr/bin/env bash
# Runs quelin-center on a virtual X server and checks what the desktop sees of its window: the
# WM_CLASS that the launcher entry's StartupWMClass must match (else the dock shows the window
# apart from its launcher, with no icon), and the window icon. Ends with 77 (skipped) without
# Xvfb, xprop or xwininfo.
#
# wm_class_test.sh QUELIN_CENTER FILE.desktop
set -euo pipefail

program=$1
desktop=$2
readonly kSkipped=77
readonly kWaitTenths=200

for tool in Xvfb xprop xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (packages xvfb, x11-utils)"
    exit "$kSkipped"
  fi
done

work=$(mktemp -d)
server_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
server_pid=$!
for _ in $(seq "$kWaitTenths"); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  cat "$work/xvfb.log" >&2
  echo "FAIL: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" \
  "$program" --demo >"$work/program.log" 2>&1 &
program_pid=$!

# The main window is the top-level window titled as the program; Qt's own helper windows are
# not. Qt names the window and sets its properties one after another: wait for the last of them.
window=""
wm_class=""
icons=""
for _ in $(seq "$kWaitTenths"); do
  window=$(xwininfo -root -children 2>/dev/null | awk '/"Quelin Center"/ {print $1; exit}')
  if [ -n "$window" ]; then
    wm_class=$(xprop -id "$window" WM_CLASS 2>/dev/null || true)
    icons=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' || true)
    [ -n "$icons" ] && grep -q '^WM_CLASS(STRING) = ' <<<"$wm_class" && break
  fi
  sleep 0.1
done
if [ -z "$window" ]; then
  cat "$work/program.log" >&2
  echo "FAIL: no window titled \"Quelin Center\" appeared" >&2
  exit 1
fi

failures=0
# WM_CLASS(STRING) = "instance", "class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [ -z "$class" ] || [ "$class" != "$startup_wm_class" ]; then
  echo "FAIL: the window's '$wm_class' does not match StartupWMClass=$startup_wm_class" >&2
  failures=$((failures + 1))
fi
# The sizes panels and task switchers ask for most.
for size in 16 32 48; do
  if ! grep -qx "Icon ($size x $size)" <<<"$icons"; then
    echo "FAIL: the window's icon (_NET_WM_ICON) has no ${size}x$size picture: ${icons:-none}" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "$wm_class, StartupWMClass=$startup_wm_class; window icon:" $icons
