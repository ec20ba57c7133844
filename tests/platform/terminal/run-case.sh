#!/usr/bin/env bash
# Runs the whole program in an 80x25 pane of a private tmux server and checks one case
# against what the screen must show. Usage: run-case.sh CASE PROGRAM
# Exit status 0 passed, 1 failed.
set -euo pipefail
export LC_ALL=C.UTF-8

case_name=$1
program=$(realpath "$2")
picture=${3:-}
# shellcheck source=../../support/pane.sh
source "$(dirname "$(realpath "$0")")/../../support/pane.sh"
rundir=$work

# Starts the program; afterwards the pane's shell records the exit status and the modes.
start() {
  local lang=${1:-C.UTF-8}
  local term=tmux-256color
  infocmp "$term" >/dev/null 2>&1 || term=screen
  printf 'set -g default-terminal %s\nset -g remain-on-exit on\n' "$term" >"$work/tmux.conf"
  export ALMANOR_GRAPHICS=symbols
  # The machine's own printer and sound card stay out of these cases.
  export ALMANOR_PRINTER=none ALMANOR_SOUND=off
  # The pane's shell outlives a Ctrl+C that ends the program (a trapped signal is
  # default again in the program).
  cat >"$work/pane.sh" <<SCRIPT
trap : INT
ulimit -c 0
cd "$rundir"
stty -g >"$work/modes-before"
LANG=$lang LC_ALL=$lang "$program" 2>"$work/stderr"
status=\$?
stty -g >"$work/modes-after"
echo "status=\$status"
sleep 600
SCRIPT
  tm -f "$work/tmux.conf" new-session -d -s almanor -x 80 -y 25 "sh $work/pane.sh"
}

# Starts an interactive shell with job control in the pane, and the program from it.
start_in_shell() {
  tm -f /dev/null new-session -d -s almanor -x 80 -y 25 \
    "env -i PATH=$PATH TERM=screen LANG=C.UTF-8 HOME=$work HISTFILE= PS1='shell> ' bash --norc --noprofile -i"
  keys "stty -g >$work/modes-before; $program 2>$work/stderr" Enter
}

# California's information screen, its map picture in the folder.
california_with_map() {
  [[ -f $picture ]] || fail "no picture given"
  cp "$picture" "$rundir/CA.PCX"
  start
  choose 1 6 10 "Enter State abbreviation for which you want information:"
  keys c a Enter
  expect 6 2 "California abbreviation is CA"
}

# Ends the pane's tmux server; the next start gets a new one on a fresh socket.
new_server() {
  tm kill-server
  rm -f "$socket"
}

# Starts the program through script(1), which records every byte it writes.
start_recorded() {
  rm -f "$work/typescript"
  tm -f /dev/null new-session -d -s almanor -x 80 -y 25 \
    "env TERM=screen LANG=C.UTF-8 ALMANOR_GRAPHICS=symbols ALMANOR_PRINTER=none ALMANOR_SOUND=off \
       script -qfe -c '$program 2>$work/stderr' $work/typescript; echo status=\$?; sleep 600"
}

# The program under script(1), two levels below the pane's shell.
recorded_pid() {
  local parent
  parent=$(tm display -p -t almanor '#{pane_pid}')
  for _ in 1 2 3; do
    pgrep -P "$parent" -f "^$program" && return 0
    parent=$(pgrep -P "$parent" | head -1)
  done
  return 1
}

# Whether the recorded output holds the first text and, after it, the second.
recorded_in_order() {
  local text
  text=$(cat "$work/typescript")
  [[ $text == *"$1"* ]] || return 1
  text=${text#*"$1"}
  [[ $text == *"$2"* ]]
}

program_pid() { pgrep -P "$(tm display -p -t almanor '#{pane_pid}')" -f "$program"; }

shows_somewhere() {
  local deadline=$((SECONDS + $2))
  until tm capture-pane -p -t almanor | grep -qF "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Waits for the cursor's visibility and place: "flag row column", counted from 0.
cursor_is() {
  local deadline=$((SECONDS + $2))
  until [[ $(tm display -p -t almanor '#{cursor_flag} #{cursor_y} #{cursor_x}') == "$1" ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# An Esc must stand alone: bytes that follow at once make it an Alt key.
esc() { sleep 0.2; keys Escape; sleep 0.2; }

menu_shown() { expect 15 11 "Use Number or Cursor Keys to Select Choice, Press <Return>"; }

check_menu() {
  local ul=$1 h=$2 ur=$3 ll=$4 lr=$5 v=$6 title=$7
  menu_shown
  expect 1 1 "$ul"
  expect 1 2 "$(printf "%0.s$h" {1..77})"
  expect 1 79 "$ur"
  expect 2 1 "$v"
  expect 2 79 "$v"
  expect 4 1 "$ll"
  expect 4 79 "$lr"
  expect 2 32 "Almanor -- v 1.03"
  expect 6 32 "$title"
  expect 8 16 " 1) State Information (Individual or All) "
  expect 9 16 " 2) State Names and Abbreviations "
  expect 13 16 " 6) Quit/End "
  expect 23 69 " Chime OFF "
}

# Chooses a menu entry and waits for its screen.
choose() {
  local entry=$1 r=$2 c=$3 text=$4
  menu_shown
  keys "$entry" Enter
  appears "$r" "$c" "$text" 20 && return 0
  fail "entry $entry did not show '$text' at row $r, column $c"
}

check_names() {
  expect 6 5 "AK - Alaska"
  expect 6 29 "AL - Alabama"
  expect 6 53 "AZ - Arizona"
  expect 12 53 "MA - Massachusettes"
  expect 22 5 "WI - Wisconsin"
  expect 22 29 "WY - Wyoming"
  expect 24 16 "Print this Screen (Y/N)?  -  <Return> to continue"
}

case $case_name in
  menu)
    start
    check_menu "┌" "─" "┐" "└" "┘" "│" "►► Main Menu ◄◄"
    ;;
  menu-ascii)
    # Without UTF-8 the lines and triangles come from the terminal's line-drawing set,
    # which tmux keeps as the set's letters (l q k ... for corners and lines).
    start C
    check_menu "l" "q" "k" "m" "j" "x" "++ Main Menu ,,"
    ;;
  lookup)
    start
    choose 1 6 10 "Enter State abbreviation for which you want information:"
    expect 8 5 "AK - Alaska"
    expect 24 53 "ZZ - ALL STATES"
    # The field's cursor stands visible on its first cell.
    cursor_is "1 5 66" 10 || fail "the cursor is not visible at row 6, column 67"
    keys c a Enter
    expect 6 2 "California abbreviation is CA, and the capital is Sacramento"
    expect 7 2 "Became a State on "
    # Keys typed during the curtains wait for the next prompt, in order.
    keys Enter n y Enter
    expect 6 2 "New York abbreviation is NY" 20
    esc
    menu_shown
    ;;
  map)
    california_with_map
    keys F1
    # The picture comes as block symbols, which no text screen has; any key brings the
    # same text screen back with no trace of them.
    shows_blocks 20 || fail "F1 did not show the map"
    keys Space
    expect 6 2 "California abbreviation is CA, and the capital is Sacramento" 20
    ! shows_blocks 0 || fail "the picture left symbols behind"
    ;;
  map-captions)
    # Without pixel graphics the captions are characters in cells of their own, whole and
    # in their order, at 80x25 and in a larger terminal.
    california_with_map
    keys F1
    shows_blocks 20 || fail "F1 did not show the map"
    captions=("California" "Capital is:" "SACRAMENTO" "Land area is:" "156297 sq miles" "Population (1990):"
      "29839250" "Per Capita per" "Square Mile: 191" "Press <RETURN>")
    # Each caption found on a row below the one before; the first one missing otherwise.
    captions_in_order() {
      local screen at previous=0 caption
      screen=$(tm capture-pane -p -t almanor)
      for caption in "${captions[@]}"; do
        at=$(grep -nF -- "$caption" <<<"$screen" | head -1 | cut -d: -f1)
        if [[ -z $at ]] || ((at <= previous)); then
          echo "$caption"
          return 1
        fi
        previous=$at
      done
    }
    # The picture fills the width its 4:3 leaves: well past column 80 in the larger terminal.
    picture_wider_than() { (($(tm capture-pane -p -t almanor | wc -L) > $1)); }
    for size in 80x25 170x50; do
      tm resize-window -t almanor -x "${size%x*}" -y "${size#*x}"
      deadline=$((SECONDS + 20))
      if [[ $size == 170x50 ]]; then
        until picture_wider_than 100; do
          ((SECONDS < deadline)) || fail "the picture was not drawn again at $size"
          sleep 0.2
        done
      fi
      until missing=$(captions_in_order); do
        ((SECONDS < deadline)) || fail "'$missing' is not readable in its place at $size"
        sleep 0.2
      done
    done
    keys Space
    expect 6 2 "California abbreviation is CA, and the capital is Sacramento" 20
    ;;
  notice-sizes)
    # The notice reads whole down to 20x5, wrapped at its spaces.
    start
    menu_shown
    for size in 60x20 40x10 20x5; do
      columns=${size%x*} rows=${size#*x}
      tm resize-window -t almanor -x "$columns" -y "$rows"
      wanted="Almanor needs a terminal of 80×25 or larger; this one is ${columns}×${rows}"
      deadline=$((SECONDS + 10))
      until [[ $(tm capture-pane -p -t almanor | tr '\n' ' ' | tr -s ' ' | sed 's/ $//') == "$wanted" ]]; do
        ((SECONDS < deadline)) || fail "at $size the notice does not read whole and alone"
        sleep 0.2
      done
    done
    tm resize-window -t almanor -x 80 -y 25
    check_menu "┌" "─" "┐" "└" "┘" "│" "►► Main Menu ◄◄"
    ;;
  map-keys)
    # Every key ends the map, the extended keys no screen uses included.
    california_with_map
    for key in PageUp PageDown F11 F12 M-x M-5 C-Up S-Left C-Home S-F3 BTab; do
      keys F1
      shows_blocks 20 || fail "F1 did not show the map (before $key)"
      keys "$key"
      expect 6 2 "California abbreviation is CA, and the capital is Sacramento" 20
      ! shows_blocks 0 || fail "$key did not end the map"
    done
    ;;
  names)
    start
    choose 2 6 5 "AK - Alaska"
    check_names
    keys Enter
    # The second visit reveals the kept list with the opening curtain.
    choose 2 6 5 "AK - Alaska"
    check_names
    ;;
  control-keys)
    # Ctrl+S and Ctrl+Q are no flow control and Ctrl+\ no quit signal: all three are
    # characters the field takes (code page 437 shows 19, 17 and 28 as ‼ ◄ ∟).
    start
    choose 1 6 10 "Enter State abbreviation for which you want information:"
    cursor_is "1 5 66" 10 || fail "the field is not being edited"
    keys C-s C-q
    expect 6 67 "‼◄" 10
    keys M-c
    expect 6 67 "  " 10
    keys -H 1c
    expect 6 67 "∟ " 10
    # Alt+R brings back the field as it was passed in: blank.
    keys M-r
    expect 6 67 "  " 10
    keys Escape
    menu_shown
    keys 6 Enter
    expect 23 1 "status=0" 20
    cmp -s "$work/modes-before" "$work/modes-after" ||
      fail "terminal modes differ: $(cat "$work/modes-before") then $(cat "$work/modes-after")"
    ;;
  meta-escape)
    # The terminal's ESC-prefixed Alt is saved and turned on at the start, and restored
    # at the end, for a normal end and for one by a signal.
    start_recorded
    menu_shown
    keys 6 Enter
    expect 23 1 "status=0" 20
    recorded_in_order $'\e[?1036s\e[?1036h' $'\e[?1036r' || fail "the Alt mode was not set and restored"
    new_server
    start_recorded
    menu_shown
    kill -TERM "$(recorded_pid)"
    shows_somewhere "status=" 10 || fail "SIGTERM did not end the program"
    recorded_in_order $'\e[?1036s\e[?1036h' $'\e[?1036r' || fail "a signal left the Alt mode set"
    ;;
  dumb)
    # A terminal that cannot place the cursor is refused as an unknown one is: one line
    # on standard error, status 1, the terminal's modes untouched.
    for term in dumb no-such-terminal; do
      tm -f /dev/null new-session -d -s almanor -x 80 -y 25 \
        "stty -g >$work/modes-before; TERM=$term $program 2>$work/stderr-$term; s=\$?; stty -g >$work/modes-after; echo status=\$s; sleep 600"
      shows_somewhere "status=1" 10 || fail "TERM=$term was not refused"
      cmp -s "$work/modes-before" "$work/modes-after" || fail "TERM=$term changed the terminal's modes"
      new_server
    done
    [[ $(wc -l <"$work/stderr-dumb") == 1 ]] || fail "the refusal is not one line: $(cat "$work/stderr-dumb")"
    [[ $(cat "$work/stderr-dumb") == "$(cat "$work/stderr-no-such-terminal")" ]] ||
      fail "TERM=dumb said '$(cat "$work/stderr-dumb")', an unknown TERM '$(cat "$work/stderr-no-such-terminal")'"
    ;;
  ctrl-c)
    start
    menu_shown
    keys C-c
    expect 1 1 "status=130" 10
    cmp -s "$work/modes-before" "$work/modes-after" ||
      fail "terminal modes differ: $(cat "$work/modes-before") then $(cat "$work/modes-after")"
    ;;
  signals)
    start
    menu_shown
    kill -TERM "$(program_pid)"
    expect 1 1 "status=143" 10
    cmp -s "$work/modes-before" "$work/modes-after" || fail "terminal modes not restored after SIGTERM"
    ;;
  every-signal)
    # Every catchable signal that would end the program restores the terminal first and
    # ends it as that signal does; SIGPIPE and SIGXFSZ end nothing.
    for signal in HUP USR1 USR2 ALRM VTALRM PROF IO PWR STKFLT RTMIN RTMAX QUIT TRAP SYS XCPU; do
      start
      menu_shown
      kill -s "$signal" "$(program_pid)"
      expect 1 1 "status=$((128 + $(kill -l "$signal")))" 10
      cmp -s "$work/modes-before" "$work/modes-after" || fail "terminal modes not restored after SIG$signal"
      new_server
    done
    start
    menu_shown
    kill -s PIPE "$(program_pid)"
    kill -s XFSZ "$(program_pid)"
    keys 6 Enter
    expect 23 1 "status=0" 20
    ;;
  fatal)
    # A crash still restores the terminal; the status is the crash's own (the sanitizer
    # build reports it first).
    start
    menu_shown
    kill -SEGV "$(program_pid)"
    appears 1 1 "status=" 10 || fail "the program did not end"
    [[ $(text_at 1 1 "status=0") != "status=0" ]] || fail "a crash ended with status 0"
    cmp -s "$work/modes-before" "$work/modes-after" || fail "terminal modes not restored after SIGSEGV"
    ;;
  suspend)
    start_in_shell
    menu_shown
    keys C-z
    shows_somewhere "Stopped" 10 || fail "Ctrl+Z did not suspend the program"
    keys "stty -g >$work/modes-after; fg" Enter
    check_menu "┌" "─" "┐" "└" "┘" "│" "►► Main Menu ◄◄"
    cmp -s "$work/modes-before" "$work/modes-after" || fail "terminal modes not restored while suspended"
    ;;
  closing)
    start
    menu_shown
    keys 6 Enter
    expect 23 1 "status=0" 20
    expect 1 1 "┌"
    expect 4 79 "┘"
    expect 2 32 "Almanor -- v 1.03"
    expect 7 1 "$(printf '%-80s' "                 Thanks for supporting the Almanor -- v 1.03")" 1
    expect 15 17 "Your feedback and comments are always welcome!"
    cmp -s "$work/modes-before" "$work/modes-after" || fail "terminal modes not restored"
    ;;
  resize)
    start
    menu_shown
    tm resize-window -t almanor -x 70 -y 20
    expect 1 1 "Almanor needs a terminal of 80×25 or larger; this one is 70×20" 10
    [[ -z $(row 2 | tr -d ' ') ]] || fail "the notice is more than one line"
    tm resize-window -t almanor -x 100 -y 30
    check_menu "┌" "─" "┐" "└" "┘" "│" "►► Main Menu ◄◄"
    [[ -z $(text_at 8 81 "                    " | tr -d ' ') ]] || fail "the screen does not stand at the top-left"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "passed: $case_name"
