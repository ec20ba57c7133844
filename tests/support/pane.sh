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

row() { tm capture-pane -p -t almanor | sed -n "${1}p"; }

# The text standing at row, column (both from 1).
text_at() {
  local line
  line=$(row "$1")
  line=$(printf '%-80s' "$line")
  printf '%s' "${line:$(($2 - 1)):${#3}}"
}

# Waits up to `seconds` for text to stand at row, column; answers 1 when it never did.
appears() {
  local r=$1 c=$2 text=$3 seconds=${4:-15}
  local deadline=$((SECONDS + seconds))
  while ((SECONDS < deadline)); do
    [[ $(text_at "$r" "$c" "$text") == "$text" ]] && return 0
    sleep 0.1
  done
  return 1
}

expect() { appears "$1" "$2" "$3" "${4:-15}" || fail "row $1, column $2 does not show '$3'"; }

# Waits for the block symbols of a picture, which no text screen has.
shows_blocks() {
  local deadline=$((SECONDS + $1))
  until tm capture-pane -p -t almanor | grep -qP '[\x{2580}-\x{259F}]'; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
