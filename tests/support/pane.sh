# Sourced by the whole-binary test cases: a private tmux server for one 80x25 pane named
# "almanor", a work folder removed at exit, and the helpers every case uses. The case sets
# case_name first; the program's standard error is expected in $work/stderr.
work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work" 2>/dev/null || true' EXIT

tm() { tmux -S "$socket" "$@"; }

keys() { tm send-keys -t almanor "$@"; }

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- screen:" >&2
  tm capture-pane -p -t almanor >&2 || true
  echo "--- program's standard error:" >&2
  cat "$work/stderr" >&2 2>/dev/null || true
  exit 1
}
