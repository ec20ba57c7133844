#!/usr/bin/env bash
# The web page in headless Chromium and in Firefox ESR, against the desktop program: the expected frames come
# from the headless platform (screen-frames), the expected report and screen rows from the
# terminal program run in a private tmux server with the file printer. Serves the site on a
# free localhost port; every process started here is stopped by its pid or socket.
# Usage: run-page-test.sh WEB_BUILD NATIVE_BUILD   Exit status 0 passed, 1 failed.
set -euo pipefail
export LC_ALL=C.UTF-8

web=$(realpath "${1:?usage: run-page-test.sh WEB_BUILD NATIVE_BUILD}")
native=$(realpath "${2:?usage: run-page-test.sh WEB_BUILD NATIVE_BUILD}")
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/../../..")
maps=$source_dir/maps
node_dir=$web/test-node
playwright_version=1.66.1
puppeteer_version=26.3.0

case_name="web page"
# shellcheck source=../../support/pane.sh
source "$source_dir/tests/support/pane.sh"
server_pid=
stop_all() {
  [[ -z $server_pid ]] || kill "$server_pid" 2>/dev/null || true
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

# Waits up to 30 seconds for a condition (a command) to hold.
within() {
  local deadline=$((SECONDS + 30))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

command -v chromium >/dev/null || fail "chromium is not on PATH (scripts/install-deps installs it)"
command -v firefox-esr >/dev/null || fail "firefox-esr is not on PATH (scripts/install-deps installs it)"
installed() { grep -q "\"version\": \"$2\"" "$node_dir/node_modules/$1/package.json" 2>/dev/null; }
if ! installed playwright-core "$playwright_version" || ! installed puppeteer-core "$puppeteer_version"; then
  npm install --silent --no-audit --no-fund --no-package-lock --prefix "$node_dir" \
    "playwright-core@$playwright_version" "puppeteer-core@$puppeteer_version" ||
    fail "npm could not install playwright-core and puppeteer-core"
fi

# The frames of the same screens on the headless platform, as PPM for the test to read.
mkdir "$work/frames"
(cd "$maps" && "$native/screen-frames" "$work/frames" frame:menu locks:caps frame:caps locks:none \
   text:1 key:Enter text:ca frame:typed key:Enter frame:california key:F1 frame:map key:Esc frame:california-again \
   key:Esc frame:menu-again) || fail "screen-frames failed"
for png in "$work"/frames/*.png; do pngtopnm "$png" >"${png%.png}.ppm"; done

# The desktop program: its report through the file printer, and the California screen.
cat >"$work/pane.sh" <<SCRIPT
cd "$maps"
env ALMANOR_SOUND=off ALMANOR_GRAPHICS=symbols ALMANOR_PRINTER=file:$work/report.prn \
  "$native/almanor" 2>"$work/stderr"
sleep 600
SCRIPT
tm -f /dev/null new-session -d -s almanor -x 80 -y 25 "sh $work/pane.sh"
screen_has() { tm capture-pane -p -t almanor | grep -qF -- "$1"; }
form_feeds_in() { [[ -f $1 ]] && [[ $(tr -cd '\f' <"$1" | wc -c) -eq $2 ]]; }
within screen_has "Use Number or Cursor Keys" || fail "the desktop program shows no menu"
keys 4 Enter
within form_feeds_in "$work/report.prn" 2 || fail "the desktop program's report did not reach its file"
within screen_has "Use Number or Cursor Keys" || fail "the desktop program shows no menu after the report"
keys 1 Enter
within screen_has "abbreviation" || fail "the desktop program asks for no abbreviation"
keys c a Enter
within screen_has "Press F1 to display CA.PCX" || fail "the desktop program shows no California screen"
tm capture-pane -p -t almanor >"$work/california.txt"
tm kill-server
iconv -f CP437 -t UTF-8 "$work/report.prn" >"$work/report.txt"

# A copy of the site, served on a port the system picks; the test changes it as a new build
# would.
cp -r "$web/site" "$work/site"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/site" 0 >"$work/server.log" 2>&1 &
server_pid=$!
server_port() { grep -oE 'port [0-9]+' "$work/server.log" | head -1 | cut -d' ' -f2; }
port_known() { [[ -n $(server_port) ]]; }
within port_known || fail "the web server did not start"

rm -rf "$web/test-output"
mkdir -p "$web/test-output"
status=0
node "$here/page-test.mjs" --modules "$node_dir" \
  --url "http://127.0.0.1:$(server_port)/" --site "$work/site" --expected "$work" --source "$source_dir" \
  --output "$web/test-output" --chromium "$(command -v chromium)" || status=1
node "$here/firefox-test.mjs" --modules "$node_dir" --url "http://127.0.0.1:$(server_port)/" \
  --expected "$work" --output "$web/test-output" --firefox "$(command -v firefox-esr)" || status=1
exit $status
