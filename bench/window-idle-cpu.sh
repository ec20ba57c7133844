#!/usr/bin/env bash
# How often the program wakes and how much CPU it uses while it waits for the user in its
# desktop window (maps/ as its folder, no printer, no sound): at each prompt, in the
# abbreviation field also in full screen and minimised, each sampled over SECONDS: context
# switches of the main thread and of all threads (from /proc/PID/status) and CPU time (from
# /proc/PID/schedstat), after a settling pause. By default on a private Xvfb display
# (BENCH_SCREEN, 1280x1024x24) managed by openbox, whose OpenGL is Mesa's software one;
# given a display (":0"), on that one, whose window manager then minimises the window.
# Usage: bench/window-idle-cpu.sh [PROGRAM] [SECONDS] [DISPLAY]   (default build/almanor, 10)
set -euo pipefail
program=$(realpath "${1:-build/almanor}")
seconds=${2:-10}
display=${3:-}
settle=3
maps=$(realpath "$(dirname "$0")/../maps")
work=$(mktemp -d)
xpid= wmpid= pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; [[ -n $wmpid ]] && kill "$wmpid" 2>/dev/null
      [[ -n $xpid ]] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT

if [[ -z $display ]]; then
  Xvfb -displayfd 3 -screen 0 "${BENCH_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xpid=$!
  until [[ -s $work/display ]]; do kill -0 "$xpid" || { echo "Xvfb did not start" >&2; exit 1; }; sleep 0.1; done
  display=:$(head -n1 "$work/display")
  DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
  wmpid=$!
  until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do
    kill -0 "$wmpid" || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.1
  done
fi
export DISPLAY=$display

(cd "$maps" && exec env ALMANOR_DISPLAY=window ALMANOR_PRINTER=none ALMANOR_SOUND=off "$program") &
pid=$!
deadline=$((SECONDS + 20))
until window=$(xdotool search --onlyvisible --name '^Almanor$' 2>/dev/null | head -n1) && [[ -n $window ]]; do
  ((SECONDS < deadline)) || { echo "no window appeared" >&2; exit 1; }
  sleep 0.1
done
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
keys() { xdotool key --delay 50 "$@"; }
size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }

switches() { awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ { n += $2 } END { printf "%.0f", n }' "$@"; }
cpu_ns() { awk '{ n += $1 } END { printf "%.0f", n }' /proc/"$pid"/task/*/schedstat; }

sample() {
  local label=$1 main0 all0 cpu0 main1 all1 cpu1
  sleep "$settle"
  main0=$(switches "/proc/$pid/status") all0=$(switches /proc/"$pid"/task/*/status) cpu0=$(cpu_ns)
  sleep "$seconds"
  main1=$(switches "/proc/$pid/status") all1=$(switches /proc/"$pid"/task/*/status) cpu1=$(cpu_ns)
  awk -v l="$label" -v s="$seconds" -v m=$((main1 - main0)) -v a=$((all1 - all0)) -v c=$((cpu1 - cpu0)) \
    'BEGIN { printf "  %-32s %7.2f wake-ups/s main thread %8.2f all threads %7.3f%% CPU\n", l, m / s, a / s, c / (s * 1e7) }'
}

sample "main menu"
keys 1 Return
sample "field editor, $(size)"
keys alt+Return
sleep 1
sample "field editor, full screen $(size)"
keys alt+Return
xdotool windowminimize --sync "$window" 2>/dev/null || echo "  (the display's window manager does not minimise)" >&2
sample "field editor, minimised"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
keys c a Return
sample "bottom prompt"
keys F1
sample "map screen"
