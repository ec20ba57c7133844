#!/usr/bin/env bash
# How much of one core the program uses while it waits for the user: it runs in an 80x25
# pane of a private tmux server, and its CPU time is sampled from /proc over 5 seconds at
# the main menu, in the abbreviation field and at the bottom prompt after a lookup.
# Usage: bench/idle-cpu.sh [PROGRAM]   (default build/almanor)
set -euo pipefail
program=$(realpath "${1:-build/almanor}")
seconds=5
work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work" 2>/dev/null || true' EXIT
tm() { tmux -S "$socket" "$@"; }

shows() { tm capture-pane -p -t idle | grep -qF "$1"; }
wait_for() {
  local deadline=$((SECONDS + 15))
  until shows "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# CPU nanoseconds the process has run, from the scheduler's own count.
cpu_ns() { cut -d' ' -f1 "/proc/$pid/schedstat"; }

sample() {
  local label=$1 before after
  sleep 1
  before=$(cpu_ns)
  sleep "$seconds"
  after=$(cpu_ns)
  awk -v ns=$((after - before)) -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%s: %.2f%% of one core (%.1f ms of CPU in %d s)\n", l, ns / (s * 1e7), ns / 1e6, s }'
}

tm -f /dev/null new-session -d -s idle -x 80 -y 25 "LANG=C.UTF-8 exec $program"
pid=$(tm display -p -t idle '#{pane_pid}')
wait_for "Use Number or Cursor Keys" || { echo "the main menu did not appear" >&2; exit 1; }
sample "main menu"
tm send-keys -t idle 1 Enter
wait_for "Enter State abbreviation" || { echo "the abbreviation field did not appear" >&2; exit 1; }
sample "abbreviation field"
tm send-keys -t idle c a Enter
wait_for "Print this Screen" || { echo "the bottom prompt did not appear" >&2; exit 1; }
sample "bottom prompt"
