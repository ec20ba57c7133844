#!/usr/bin/env bash
# How often the program wakes and how much CPU it uses while it waits for the user in its
# desktop window: it runs on a private Xvfb display (maps/ as its folder, no printer, no
# sound), and each prompt is sampled over SECONDS: context switches of the main thread and
# of all threads (from /proc/PID/status), and CPU time (from /proc/PID/schedstat). The
# prompts are reached by keys with a settling pause before each sample.
# Usage: bench/window-idle-cpu.sh [PROGRAM] [SECONDS]   (default build/almanor, 10)
set -euo pipefail
program=$(realpath "${1:-build/almanor}")
seconds=${2:-10}
settle=3
maps=$(realpath "$(dirname "$0")/../maps")
work=$(mktemp -d)
xpid= pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; [[ -n $xpid ]] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 ${BENCH_SCREEN:-1280x1024x24} -nolisten tcp 3>"$work/display" 2>/dev/null &
xpid=$!
until [[ -s $work/display ]]; do kill -0 "$xpid" || { echo "Xvfb did not start" >&2; exit 1; }; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")

(cd "$maps" && exec env ALMANOR_DISPLAY=window ALMANOR_PRINTER=none ALMANOR_SOUND=off "$program") &
pid=$!
deadline=$((SECONDS + 20))
until window=$(xdotool search --name '^Almanor$' 2>/dev/null); do
  ((SECONDS < deadline)) || { echo "no window appeared" >&2; exit 1; }
  sleep 0.1
done
xdotool windowfocus --sync "$window"
keys() { xdotool key --delay 50 "$@"; }

switches() { awk '/ctxt_switches/ { n += $2 } END { printf "%.0f", n }' "$@"; }
cpu_ns() { awk '{ n += $1 } END { printf "%.0f", n }' /proc/"$pid"/task/*/schedstat; }

sample() {
  local label=$1 main0 all0 cpu0 main1 all1 cpu1
  sleep "$settle"
  main0=$(switches "/proc/$pid/status") all0=$(switches /proc/"$pid"/task/*/status) cpu0=$(cpu_ns)
  sleep "$seconds"
  main1=$(switches "/proc/$pid/status") all1=$(switches /proc/"$pid"/task/*/status) cpu1=$(cpu_ns)
  awk -v l="$label" -v s="$seconds" -v m=$((main1 - main0)) -v a=$((all1 - all0)) -v c=$((cpu1 - cpu0)) \
    'BEGIN { printf "  %-22s %7.2f wake-ups/s main thread %8.2f all threads %7.3f%% CPU\n", l, m / s, a / s, c / (s * 1e7) }'
}

sample "main menu"
keys 1 Return
sample "field editor"
keys c a Return
sample "bottom prompt"
keys F1
sample "map screen"
