#!/usr/bin/env bash
# How often the program wakes and how much CPU it uses while it waits for the user, at
# every kind of prompt. It runs in an 80x25 pane of a private tmux server (maps/ as its
# folder, no printer, symbol pictures); each prompt is sampled over 10 seconds: context
# switches of the main thread and of all threads (from /proc/PID/status), and CPU time
# (from /proc/PID/schedstat). Run once with the speaker off and once with SDL's dummy
# audio driver standing in for a sound device.
# Usage: bench/idle-cpu.sh [PROGRAM] [SECONDS]   (default build/almanor, 10)
set -euo pipefail
program=$(realpath "${1:-build/almanor}")
seconds=${2:-10}
maps=$(realpath "$(dirname "$0")/../maps")
work=$(mktemp -d)
runs=0
socket=$work/tmux-0.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work" 2>/dev/null || true' EXIT
tm() { tmux -S "$socket" "$@"; }

shows() { tm capture-pane -p -t idle | grep -qF "$1"; }
wait_for() {
  local deadline=$((SECONDS + 20))
  until shows "$1"; do
    ((SECONDS < deadline)) || { echo "'$1' did not appear" >&2; tm capture-pane -p -t idle >&2; exit 1; }
    sleep 0.1
  done
}
wait_for_blocks() {
  local deadline=$((SECONDS + 20))
  until tm capture-pane -p -t idle | grep -qP '[\x{2580}-\x{259F}]'; do
    ((SECONDS < deadline)) || { echo "the map did not appear" >&2; exit 1; }
    sleep 0.1
  done
}
keys() { tm send-keys -t idle "$@"; }

# Per thread: its id, its voluntary plus involuntary switches and its CPU nanoseconds.
threads() {
  local task
  for task in /proc/"$pid"/task/*; do
    awk -v t="${task##*/}" -v cpu="$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null)" \
      '/ctxt_switches/ { n += $2 } END { if (cpu != "") print t, n, cpu }' "$task/status" 2>/dev/null
  done
}

# What the threads did between two snapshots: a thread that ended in between is lost, one
# that started counts from zero.
sample() {
  local label=$1
  sleep 1
  threads >"$work/before"
  sleep "$seconds"
  threads >"$work/after"
  awk -v l="$label" -v s="$seconds" -v main="$pid" '
    NR == FNR { switches[$1] = $2; cpu[$1] = $3; next }
    { d = $2 - switches[$1]; all += d; c += $3 - cpu[$1]; if ($1 == main) m = d }
    END { printf "  %-22s %7.2f wake-ups/s main thread %8.2f all threads %7.3f%% CPU\n", l, m / s, all / s, c / (s * 1e7) }
  ' "$work/before" "$work/after"
}

run() {
  local label=$1
  shift
  echo "$label:"
  # A server of its own for each run: a new one on the socket of a server still ending
  # would find it and fail.
  socket=$work/tmux-$((++runs)).socket
  tm -f /dev/null new-session -d -s idle -x 80 -y 25 \
    "cd '$maps' && env LANG=C.UTF-8 ALMANOR_PRINTER=none ALMANOR_GRAPHICS=symbols $* '$program'"
  pid=$(tm display -p -t idle '#{pane_pid}')
  pid=$(pgrep -P "$pid" -f "$program" || echo "$pid")
  wait_for "Use Number or Cursor Keys"
  sample "main menu"
  keys 1 Enter
  wait_for "Enter State abbreviation"
  sample "field editor"
  keys c a Enter
  wait_for "Print this Screen"
  sample "bottom prompt"
  keys F1
  wait_for_blocks
  sample "map screen"
  keys Space
  wait_for "Print this Screen"
  keys y
  wait_for "Turn Printer ON!"
  sample "Turn Printer ON!"
  # Three refused checks give the print up; the abbreviation field comes back.
  keys Enter Enter Enter
  wait_for "Enter State abbreviation"
  keys Escape
  wait_for "Use Number or Cursor Keys"
  keys 2 Enter
  wait_for "WY - Wyoming"
  sample "names list prompt"
  keys Escape
  wait_for "Use Number or Cursor Keys"
  keys 3 Enter
  wait_for "Print this Screen"
  sample "statehood list prompt"
  tm kill-server
}

run "speaker off" ALMANOR_SOUND=off
run "dummy sound device" SDL_AUDIODRIVER=dummy
