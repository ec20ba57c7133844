#!/usr/bin/env bash
# Runs the program binary in an 80x25 pane of a private tmux server with printer and sound
# settings and checks where the printing and the sound go. Usage: run-host-case.sh CASE PROGRAM
# Exit status 0 passed, 1 failed.
set -euo pipefail
export LC_ALL=C.UTF-8
# Each case sets what it needs; the caller's own settings play no part.
unset ALMANOR_PRINTER ALMANOR_SOUND

case_name=$1
program=$(realpath "$2")
# shellcheck source=../../support/pane.sh
source "$(dirname "$(realpath "$0")")/../../support/pane.sh"

# Starts the program in its own folder with the settings given (NAME=value each, silent
# unless they say otherwise); the pane keeps the program's exit status when it ends. A case
# may set pane_shell (what runs the pane's script), pane_setup (run first) and pane_teardown
# (run after the program, before its status is noted).
start() {
  mkdir -p "$work/run"
  local settings=(ALMANOR_SOUND=off ALMANOR_GRAPHICS=symbols "$@")
  # The pane's shell outlives a Ctrl+C that ends the program (a trapped signal is default
  # again in the program).
  cat >"$work/pane.sh" <<SCRIPT
trap : INT
${pane_setup:-}
cd "$work/run"
env ${settings[*]@Q} "$program" 2>"$work/stderr"
status=\$?
${pane_teardown:-}
echo "status=\$status" >"$work/status"
sleep 600
SCRIPT
  tm -f /dev/null new-session -d -s almanor -x 80 -y 25 "${pane_shell:-sh} $work/pane.sh"
}


screen_has() { tm capture-pane -p -t almanor | grep -qF -- "$1"; }

microseconds() { echo "${EPOCHREALTIME/./}"; }

# Waits up to $1 seconds for a condition (the command that follows) to hold.
within_seconds() {
  local deadline=$(($(microseconds) + $1 * 1000000))
  shift
  until "$@"; do
    (($(microseconds) < deadline)) || return 1
    sleep 0.05
  done
}
within() { within_seconds 20 "$@"; }

menu_shown() { within screen_has "Use Number or Cursor Keys to Select Choice"; }
form_feeds_in() { [[ -f $1 ]] && [[ $(tr -cd '\f' <"$1" | wc -c) -eq $2 ]]; }
ended_with_status() { [[ -f $work/status ]] && grep -qx "status=$1" "$work/status"; }
hex_of() { od -An -tx1 | tr -d ' \n'; }
no_kept_jobs() { ! compgen -G "$work/run/ALMANOR-PRINT-*" >/dev/null; }
program_pid() { pgrep -P "$(tm display -p -t almanor '#{pane_pid}')" -f "$program"; }
# The terminal's modes before the program and after it, for comparing.
record_modes() {
  pane_setup="stty -g >'$work/modes-before'"
  pane_teardown="stty -g >'$work/modes-after'"
}
modes_restored() { cmp -s "$work/modes-before" "$work/modes-after"; }
# The pane's terminal modes now, as stty -g gives them.
modes_now() { stty -F "$(tm display -p -t almanor '#{pane_tty}')" -g; }
file_size() { stat -c %s "$1"; }

# A screen print with the file-size limit (ulimit -f, in the pane's shell: 512-byte blocks)
# reached part-way into LPT1.PRN: the write fails, the job is kept whole beside it, and the
# program goes on. $1 is run in the pane's shell first (such as ignoring SIGXFSZ there).
print_past_the_limit() {
  local limit_blocks=16 out=$work/run/LPT1.PRN
  mkdir -p "$work/run"
  head -c $((limit_blocks * 512 - 100)) /dev/zero >"$out"
  pane_setup="$1
ulimit -f $limit_blocks
stty -g >'$work/modes-before'"
  start "ALMANOR_PRINTER=file:$out" "XDG_STATE_HOME=$work/state"
  menu_shown || fail "no main menu"
  keys 2 Enter
  within screen_has "Print this Screen" || fail "no print question on the names list"
  keys y
  within form_feeds_in "$work/run/ALMANOR-PRINT-1.TXT" 1 || fail "the screen print was not kept ($(cat "$work/status" 2>/dev/null))"
  menu_shown || fail "no main menu after the screen print"
  [[ $(modes_now) != $(cat "$work/modes-before") ]] || fail "the terminal was given back mid-run"
  grep -qF "AK - Alaska" "$work/run/ALMANOR-PRINT-1.TXT" || fail "the kept job is not the names list"
  [[ $(file_size "$out") -eq $((limit_blocks * 512)) ]] || fail "LPT1.PRN is $(file_size "$out") bytes"
  keys 6 Enter
  within ended_with_status 0 || fail "the program did not end with status 0"
  [[ ! -s $work/stderr ]] || fail "the program said something"
}

case $case_name in
  file)
    # The report and a screen print, appended to the file byte for byte as sent.
    out=$work/LPT1.PRN
    start "ALMANOR_PRINTER=file:$out"
    menu_shown || fail "no main menu"
    keys 4 Enter
    within form_feeds_in "$out" 2 || fail "the report did not reach $out"
    menu_shown || fail "no main menu after the report"
    keys 2 Enter
    within screen_has "Print this Screen" || fail "no print question on the names list"
    keys y
    within form_feeds_in "$out" 3 || fail "the screen print did not reach $out"
    menu_shown || fail "no main menu after the screen print"
    [[ $(head -c 4 "$out" | hex_of) == 0d0a0d0a ]] || fail "the report starts with two line ends"
    grep -qF "Wyoming" "$out" || fail "the report has no Wyoming"
    grep -qF "AK - Alaska" "$out" || fail "the screen print has no names list"
    [[ $(tail -c 1 "$out" | hex_of) == 0c ]] || fail "the screen print's form feed is not last"
    ! grep -q $'\t' "$out" || fail "tabs in the printout"
    keys 6 Enter
    within ended_with_status 0 || fail "the program did not end with status 0"
    no_kept_jobs || fail "a job was kept although the file took it"
    ;;
  none)
    # Never ready: the prompt three times, then back to the menu, and nothing written.
    start ALMANOR_PRINTER=none
    menu_shown || fail "no main menu"
    keys 4 Enter
    for check in 1 2 3; do
      within screen_has "Turn Printer ON! (Press <Return>)" || fail "no prompt at check $check"
      keys Enter
    done
    menu_shown || fail "no main menu after the third check"
    keys 6 Enter
    within ended_with_status 0 || fail "the program did not end with status 0"
    [[ -z $(ls -A "$work/run") ]] || fail "files appeared: $(ls -A "$work/run")"
    ;;
  spooler)
    # ALMANOR_PRINTER unset: the default destination of the spooler CUPS_SERVER names. The
    # report, then a screen print; the caller checks what the spooler received.
    start
    menu_shown || fail "no main menu"
    keys 4 Enter
    sleep 1
    menu_shown || fail "no main menu after the report"
    keys 2 Enter
    within screen_has "Print this Screen" || fail "no print question on the names list"
    keys y
    sleep 1
    menu_shown || fail "no main menu after the screen print"
    keys 6 Enter
    within ended_with_status 0 || fail "the program did not end with status 0"
    no_kept_jobs || fail "a job was kept although the spooler took it"
    ;;
  silent-spooler)
    # ALMANOR_PRINTER unset, and CUPS_SERVER (set by the caller) takes connections and never
    # answers: the menu comes at once, the prompt within the time of one check, and the
    # program ends as usual.
    start
    within_seconds 10 screen_has "Use Number or Cursor Keys to Select Choice" ||
      fail "the main menu was not drawn within 10 s"
    keys 4 Enter
    within_seconds 3 screen_has "Turn Printer ON! (Press <Return>)" || fail "no prompt within 3 s"
    # The screen is not redrawn while a check waits, so the keys for the second and third
    # prompts wait in the keyboard buffer: three checks of 3 s at most.
    keys Enter Enter Enter
    within_seconds 9 screen_has "Use Number or Cursor Keys to Select Choice" ||
      fail "no main menu within 9 s of the three answers"
    keys 6 Enter
    within_seconds 10 ended_with_status 0 || fail "the program did not end with status 0"
    no_kept_jobs || fail "a job was kept although none was printed"
    ;;
  signal-mid-delivery)
    # ALMANOR_TEST_SIGNAL (INT, TERM or HUP) comes while the spooler (the caller's, at
    # CUPS_SERVER) holds the report's document unanswered, once ALMANOR_TEST_DOCUMENT_IN
    # exists: the program ends at once as the signal has it, the terminal restored, the report
    # kept whole (ALMANOR_TEST_EXPECTED holds it) and named on standard error in one line.
    record_modes
    start ALMANOR_PRINTER=cups:almanac
    menu_shown || fail "no main menu"
    keys 4 Enter
    within test -e "$ALMANOR_TEST_DOCUMENT_IN" || fail "the spooler never got the report"
    signal=$ALMANOR_TEST_SIGNAL
    if [[ $signal == INT ]]; then keys C-c; else kill -s "$signal" "$(program_pid)"; fi
    # Well within the job's own time.
    within_seconds 3 ended_with_status $((128 + $(kill -l "$signal"))) ||
      fail "SIG$signal did not end the program at once"
    modes_restored || fail "the terminal's modes were not restored"
    cmp -s "$ALMANOR_TEST_EXPECTED" "$work/run/ALMANOR-PRINT-1.TXT" || fail "the report was not kept whole"
    said="almanor: print job 1 (2 pages) had not reached the printer when the program ended; kept as ./ALMANOR-PRINT-1.TXT"
    [[ $(cat "$work/stderr") == "$said" ]] || fail "standard error did not say where the report is kept"
    ;;
  file-size-limit)
    print_past_the_limit ""
    ;;
  file-size-limit-inherited)
    # SIGXFSZ ignored by whatever started the program (as after exec from Python).
    print_past_the_limit "trap '' XFSZ"
    ;;
  file-size-limit-lost)
    # Below the size of the report (1 KB: two blocks): neither the printer's file nor a
    # folder takes it; it is told lost on the status row and on standard error at the end.
    mkdir -p "$work/run" "$work/state"
    pane_setup="ulimit -f 2"
    start "ALMANOR_PRINTER=file:$work/run/LPT1.PRN" "XDG_STATE_HOME=$work/state"
    menu_shown || fail "no main menu"
    keys 4 Enter
    appears 25 1 "Print job 1 (2 pages) lost: no folder could keep it (File too large)" 20 ||
      fail "the status row did not tell of the lost report: $(row 25)"
    menu_shown || fail "no main menu after the report"
    keys 6 Enter
    within ended_with_status 0 || fail "the program did not end with status 0"
    lost="almanor: print job 1 (2 pages, "
    reasons="could not be printed or kept: .: File too large; $work/state/almanor: File too large"
    grep -F "$lost" "$work/stderr" | grep -qF "$reasons" || fail "the lost report was not named"
    [[ -z $(find "$work/run" "$work/state" -name '*ALMANOR-PRINT*') ]] || fail "a part of the report was left"
    ;;
  ignored-quit)
    # SIGQUIT ignored by whatever started the program: it still ends the program, as
    # SIGQUIT does (status 131), with the terminal restored.
    record_modes
    pane_setup="trap '' QUIT
$pane_setup"
    start ALMANOR_PRINTER=none
    menu_shown || fail "no main menu"
    kill -s QUIT "$(program_pid)"
    within_seconds 5 ended_with_status 131 || fail "SIGQUIT did not end the program"
    modes_restored || fail "the terminal's modes were not restored"
    ;;
  pipe-reader-leaves)
    # ALMANOR_TEST_FIFO (made by the caller) has a reader that takes one pipeful and leaves:
    # the report fails part-way, is kept whole, and the program goes on.
    start "ALMANOR_PRINTER=file:$ALMANOR_TEST_FIFO"
    menu_shown || fail "no main menu"
    keys 4 Enter
    within form_feeds_in "$work/run/ALMANOR-PRINT-1.TXT" 2 || fail "the report was not kept"
    menu_shown || fail "no main menu after the report"
    grep -qF "Wyoming" "$work/run/ALMANOR-PRINT-1.TXT" || fail "the kept report has no Wyoming"
    keys 6 Enter
    within ended_with_status 0 || fail "the program did not end with status 0"
    ;;
  nowhere-to-keep)
    # Every job fails (/dev/full), the current folder is read-only and the state folder full,
    # each a small filesystem of the pane's own: the report is lost, nothing is left of it,
    # and the program says so on its standard error once it has ended.
    unshare --user --map-root-user --mount true 2>/dev/null || {
      echo "skipped: this machine lets no test mount a small filesystem"
      exit 77
    }
    mkdir -p "$work/run" "$work/state"
    pane_shell="unshare --user --map-root-user --mount sh"
    pane_setup="mount -t tmpfs -o size=64k,ro tmpfs '$work/run' &&
mount -t tmpfs -o size=64k tmpfs '$work/state' &&
{ head -c 1M /dev/zero >'$work/state/filler' 2>/dev/null; true; }"
    pane_teardown="find '$work/run' '$work/state' -type f ! -name filler >'$work/left'"
    start ALMANOR_PRINTER=file:/dev/full "XDG_STATE_HOME=$work/state"
    menu_shown || fail "no main menu"
    keys 4 Enter
    # Told at once on the status row, until the next key.
    appears 25 1 "Print job 1 (2 pages) lost: no folder could keep it (Read-only file system)" 20 ||
      fail "the status row did not tell of the lost report: $(row 25)"
    menu_shown || fail "no main menu after the report"
    keys Down
    appears 25 1 "$(printf '%80s' '')" 10 || fail "the status row stayed after a key: $(row 25)"
    keys 6 Enter
    within ended_with_status 0 || fail "the program did not end with status 0"
    lost="almanor: print job 1 (2 pages, "
    reasons="could not be printed or kept: .: Read-only file system; $work/state/almanor: No space left on device"
    grep -F "$lost" "$work/stderr" | grep -qF "$reasons" || fail "the lost report was not named"
    [[ ! -s $work/left ]] || fail "files were left: $(cat "$work/left")"
    ;;
  unknown-setting)
    # Refused before the terminal is taken over, with a message naming the forms.
    status=0
    ALMANOR_PRINTER=lpt1 "$program" </dev/null >/dev/null 2>"$work/stderr" || status=$?
    [[ $status -eq 1 ]] || fail "exit status $status"
    grep -qF 'ALMANOR_PRINTER is "lpt1"' "$work/stderr" || fail "no message naming the setting"
    ;;
  sound)
    # The tunes through SDL, captured by its file-writing driver into ALMANOR_TEST_CAPTURE
    # (named by the caller, who measures the notes). The device closes after a short
    # silence at the menu, and opening it again for the farewell tune starts the file
    # afresh, so the opening tune is copied aside first, to ALMANOR_TEST_CAPTURE.opening.
    # The driver's pace is whole milliseconds per 5.3 ms buffer; 6 makes it a little slow.
    start ALMANOR_PRINTER=none ALMANOR_SOUND= SDL_AUDIODRIVER=disk \
      "SDL_DISKAUDIOFILE=$ALMANOR_TEST_CAPTURE" SDL_DISKAUDIODELAY=6
    menu_shown || fail "no main menu"
    sleep 1.5
    cp "$ALMANOR_TEST_CAPTURE" "$ALMANOR_TEST_CAPTURE.opening" || fail "nothing was captured"
    # The chime is off after the opening tune; the farewell tune sounds once it is on.
    keys 5 Enter
    sleep 0.5
    keys 6 Enter
    within ended_with_status 0 || fail "the program did not end with status 0"
    ;;
  silent-sound-server)
    # PULSE_SERVER (set by the caller) takes connections and never answers: the menu comes
    # at once all the same, and the program ends as soon as its farewell tune is over.
    start ALMANOR_PRINTER=none ALMANOR_SOUND= SDL_AUDIODRIVER=pulseaudio
    within_seconds 5 screen_has "Use Number or Cursor Keys to Select Choice" ||
      fail "the main menu was not drawn within 5 s"
    keys 5 Enter
    sleep 0.5
    keys 6 Enter
    within_seconds 5 ended_with_status 0 || fail "the program did not end within 5 s"
    ;;
  sound-off)
    # ALMANOR_SOUND=off: no device is opened at all.
    raw=$work/speaker.raw
    start ALMANOR_PRINTER=none ALMANOR_SOUND=off SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$raw"
    menu_shown || fail "no main menu"
    keys 6 Enter
    within ended_with_status 0 || fail "the program did not end with status 0"
    [[ ! -e $raw ]] || fail "a sound device was opened"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 1
    ;;
esac
echo "passed: $case_name"
