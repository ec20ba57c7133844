#!/usr/bin/env bash
# The launcher's answers to the command line, through the real binary, in a terminal, on a
# private X display (which logs every client that connects) and with neither: each answer
# is written whole, with no escape sequence, and no window is ever asked for.
# Usage: run-command-line.sh PROGRAM VERSION LICENSE_TEXT LICENSE_SPDX
# Exit status 0 passed, 1 failed.
set -euo pipefail
export LC_ALL=C.UTF-8
program=$(realpath "$1")
version=$2
license_text=$3
license_spdx=$4

work=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

maps=$(realpath -m "$(dirname "$program")/../share/almanor/maps")
version_line="Almanor $version, licensed under the $license_text ($license_spdx)"
refusal() { printf 'almanor: unknown argument "%s"; almanor --help tells the options\n' "$1"; }

# Runs the program with the arguments, no terminal on any stream; a program that waited
# for anything would be stopped by the time limit.
run() {
  local status=0
  timeout -k 2 10 "$program" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  echo "$status"
}

# Checks one answer of the table: status, standard output, standard error.
check() {
  local where=$1 expected_status=$2 expected_out=$3 expected_err=$4
  shift 4
  local status
  status=$(run "$@")
  local what="[$where] almanor $(printf '%q ' "$@")"
  [[ $status == "$expected_status" ]] || fail "$what: exit status $status, not $expected_status"
  [[ $(cat "$work/out") == "$expected_out" ]] || fail "$what: standard output:"$'\n'"$(cat "$work/out")"
  [[ $(cat "$work/err") == "$expected_err" ]] || fail "$what: standard error:"$'\n'"$(cat "$work/err")"
}

help_checks() {
  local where=$1
  run --help >/dev/null
  local help
  help=$(cat "$work/out")
  [[ $help == "Usage: almanor [--help | --version]"* ]] || fail "[$where] --help does not start with the usage: $help"
  for name in ALMANOR_DISPLAY ALMANOR_GRAPHICS ALMANOR_PRINTER ALMANOR_SOUND "man almanor" "the current folder" \
    "  $maps"; do
    grep -qF -- "$name" <<<"$help" || fail "[$where] --help does not mention $name"
  done
  [[ $(awk 'length > 79' <<<"$help") == "" ]] || fail "[$where] --help has lines wider than 79 columns"
  check "$where" 0 "$help" "" --help
  check "$where" 0 "$help" "" -h
  check "$where" 0 "$help" "" --help --version
  check "$where" 0 "$version_line" "" --version
  check "$where" 0 "$version_line" "" --version -h
  # Whatever else, anywhere on the line, is refused before anything runs.
  for argument in --foo -x foo "" --HELP --help=yes -help --; do
    check "$where" 2 "" "$(refusal "$argument")" "$argument"
  done
  check "$where" 2 "" "$(refusal extra)" --help extra
  check "$where" 2 "" "$(refusal '\x1B[2J\x07')" $'\e[2J\a'
}

# With neither a terminal nor a display the program itself could not start at all.
(
  unset DISPLAY WAYLAND_DISPLAY
  help_checks "no display"
  # An answer that cannot be written is a failure, said on standard error.
  status=0
  "$program" --version >/dev/full 2>"$work/err" || status=$?
  [[ $status == 1 && $(cat "$work/err") == "almanor: cannot write to standard output" ]] ||
    fail "--version to a full disk: status $status, $(cat "$work/err")"
  exit $failures
) || failures=$((failures + $?))

# On a private display that logs every client, as `almanor --version | cat` from a desktop.
exec 3>"$work/display"
Xvfb -displayfd 3 -audit 1 -nolisten tcp -screen 0 640x480x24 >"$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
(
  export DISPLAY=:$(cat "$work/display")
  unset WAYLAND_DISPLAY
  help_checks "display $DISPLAY"
  piped=$(timeout -k 2 10 "$program" --version </dev/null | cat) || true
  [[ $piped == "$version_line" ]] || fail "[display $DISPLAY] almanor --version | cat gave: $piped"
  exit $failures
) || failures=$((failures + $?))
grep 'connected' "$work/xvfb.log" && fail "the program connected to the display"

# In a terminal the answers are its only output: nothing sets the terminal up or down.
for args in --help --version --nothing; do
  case $args in
    --help) expected=$(run --help >/dev/null; cat "$work/out") ;;
    --version) expected=$version_line ;;
    *) expected=$(refusal "$args") ;;
  esac
  TERM=xterm-256color timeout -k 2 10 script -qec "$program $args" /dev/null </dev/null >"$work/tty" 2>&1 ||
    true
  [[ $(tr -d '\r' <"$work/tty") == "$expected" ]] ||
    fail "[terminal] almanor $args wrote:"$'\n'"$(od -c "$work/tty" | head -20)"
done

[[ $failures -eq 0 ]] || exit 1
echo "passed: command line"
