#!/usr/bin/env bash
# What sound costs while nothing sounds: the program waits at the main menu in an 80x25 pane
# of a private tmux server, and over 10 seconds its threads' wake-ups (voluntary context
# switches, from /proc) are counted, with sound off and with SDL's dummy audio driver
# standing in for a device. The sound device's own thread shows apart: its wake-ups are the
# audio callbacks.
# Usage: bench/sound-idle.sh [PROGRAM]   (default build/almanor)
set -euo pipefail
program=$(realpath "${1:-build/almanor}")
seconds=10
work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work" 2>/dev/null || true' EXIT
tm() { tmux -S "$socket" "$@"; }

menu_shown() {
  local deadline=$((SECONDS + 15))
  until tm capture-pane -p -t idle | grep -qF "Use Number or Cursor Keys"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# "TID NAME SWITCHES" for every thread of the process.
threads() {
  local task
  for task in /proc/"$pid"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" \
      "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")"
  done 2>/dev/null
}

measure() {
  local label=$1
  shift
  tm -f /dev/null new-session -d -s idle -x 80 -y 25 "env LANG=C.UTF-8 $* $program"
  pid=$(tm display -p -t idle '#{pane_pid}')
  menu_shown || { echo "the main menu did not appear" >&2; exit 1; }
  # The opening tune has ended; a device that closes after its silence has done so by now.
  sleep 2
  threads >"$work/before"
  sleep "$seconds"
  threads >"$work/after"
  awk -v s="$seconds" -v l="$label" '
    NR == FNR { before[$1] = $3; next }
    { d = $3 - before[$1]; total += d; if ($2 ~ /^SDLAudio/) audio += d; names = names " " $2 }
    END { printf "%s: %.1f wake-ups/s in all, %.1f/s in the sound device thread (threads:%s)\n",
                 l, total / s, audio / s, names }' "$work/before" "$work/after"
  tm kill-server
}

measure "sound off" ALMANOR_SOUND=off
measure "dummy sound device" SDL_AUDIODRIVER=dummy
