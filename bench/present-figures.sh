#!/usr/bin/env bash
# Figures of the program's terminal output, from the real binary on an 80x25 pseudo-terminal
# (TERM=xterm-256color, UTF-8) with scripted keys: write calls and bytes per screen change
# against a minimal encoding of the cells it changed (under strace), curtain durations on an
# idle machine and with every core busy, picture bytes and memory for each picture
# protocol, and the time from launch to the complete main menu.
# Usage: bench/present-figures.sh [PROGRAM]   (default build/almanor; build first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/almanor}")
recorder=$root/build/bench/pty-record
command -v strace >/dev/null || { echo "present-figures: needs strace (apt-get install strace)" >&2; exit 1; }
work=$(mktemp -d)
busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
}
trap 'stop_busy; rm -rf "$work"' EXIT

record() {
  "$recorder" --env TERM=xterm-256color --env LANG=C.UTF-8 --env ALMANOR_SOUND=off --env ALMANOR_PRINTER=none \
    --directory "$root/maps" "$@" -- "$program"
}

# A closing curtain 780 units from its first step to its last change, an opening one 779.
# The closing curtain's first two steps are one unit apart: where they reach the terminal
# in one read (a busy machine), its 39 changes span 779 units.
curtains() {
  awk '/^== / { part = $2 }
       /^  burst/ && ($3 == 40 || $3 == 39) {
         units = $(NF - 1); expected = part ~ /opening/ || $3 == 39 ? 779 : 780
         printf "  %-22s %s changes, %7.1f units (%+.2f%%)\n", part, $3, units, (units / expected - 1) * 100 }'
}

cat >"$work/screens.script" <<'SCRIPT'
wait Chime OFF
quiet 300
send 2
quiet 300
mark closing-to-names
send \r
wait Print this Screen
quiet 400
mark closing-to-menu
send \r
wait Use Number or Cursor Keys
quiet 400
send 2
quiet 300
mark closing-again
send \r
quiet 100
mark opening-names
wait Print this Screen
quiet 400
mark closing-to-menu-2
send \r
wait Use Number or Cursor Keys
quiet 400
send 1
quiet 300
mark closing-to-information
send \r
wait Enter State abbreviation
quiet 400
mark information-screen
send ca\r
wait Press F1
quiet 400
mark end
SCRIPT

cat >"$work/picture.script" <<'SCRIPT'
wait Use Number or Cursor Keys
send 1\r
wait Enter State abbreviation
send ca\r
wait Press F1
quiet 400
memory text screen
mark picture
send \eOP
quiet 1500
memory picture shown
mark end
SCRIPT

printf 'wait Chime OFF\n' >"$work/launch.script"

echo "### Write calls and bytes per change (under strace)"
record --strace "$work/screens.script" | grep -v '^first\|^.Chime'
echo
echo "### Curtains on an idle machine"
for run in 1 2 3; do record "$work/screens.script" | curtains; done
echo
echo "### Curtains with every core busy ($(nproc) busy loops)"
for _ in $(seq "$(nproc)"); do
  sh -c 'while :; do :; done' &
  busy+=($!)
done
for run in 1 2 3; do record "$work/screens.script" | curtains; done
stop_busy
echo
echo "### Pictures of California"
for graphics in kitty sixel symbols; do
  echo "$graphics:"
  record --env "ALMANOR_GRAPHICS=$graphics" "$work/picture.script" | grep -A3 '^== picture' | grep -v '^== end' | sed 's/^/  /'
  record --env "ALMANOR_GRAPHICS=$graphics" "$work/picture.script" | grep '^memory' | sed 's/^/  /'
done
echo
echo "### Launch to the complete main menu (sound off)"
for run in 1 2 3 4 5; do record "$work/launch.script" | grep 'shown after'; done
