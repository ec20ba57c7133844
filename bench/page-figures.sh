#!/usr/bin/env bash
# The web page's figures, for a built site (default build-web/site; another build's site
# folder compares): what it costs while the program waits (page-idle.mjs), how long it takes
# to reach the menu over a 1.6 Mbit/s link (page-load.mjs), and Lighthouse's scores with its
# mobile settings (lighthouse@12.2.3 from npm, Debian's chromium). The site is served on a
# port the system picks; every process started here is stopped by its pid.
# Usage: bench/page-figures.sh [SITE] [idle] [load] [lighthouse]   (default: all three)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/..")
site=$(realpath "${1:-$source_dir/build-web/site}")
shift || true
measures=("$@")
((${#measures[@]})) || measures=(idle load lighthouse)
node_dir=$source_dir/build-web/bench-node
work=$(mktemp -d)
server_pid=
trap '[[ -z $server_pid ]] || kill "$server_pid" 2>/dev/null || true; [[ -z ${KEEP_REPORT:-} ]] || cp "$work"/lighthouse.json "$KEEP_REPORT" 2>/dev/null; rm -rf "$work"' EXIT

[[ -f $site/index.html ]] || { echo "no site in $site (make web builds one)" >&2; exit 1; }
needs() { [[ -f $node_dir/node_modules/$1/package.json ]] || npm install --silent --no-audit --no-fund \
  --no-package-lock --prefix "$node_dir" "$1@$2"; }
needs playwright-core 1.66.1

python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q 'port [0-9]' "$work/server.log" && break; sleep 0.1; done
port=$(grep -oE 'port [0-9]+' "$work/server.log" | head -1 | cut -d' ' -f2)
url=http://127.0.0.1:$port/
chromium=$(command -v chromium)

for measure in "${measures[@]}"; do
  case $measure in
    idle) node "$here/page-idle.mjs" --modules "$node_dir" --url "$url" --chromium "$chromium" ;;
    load) node "$here/page-load.mjs" --modules "$node_dir" --url "$url" --chromium "$chromium" ;;
    lighthouse)
      needs lighthouse 12.2.3
      flags="--headless=new --no-first-run --disable-background-networking"
      [[ $(id -u) -ne 0 ]] || flags+=" --no-sandbox"
      CHROME_PATH=$chromium "$node_dir/node_modules/.bin/lighthouse" "$url" --quiet --output=json \
        --output-path="$work/lighthouse.json" --chrome-flags="$flags" \
        --only-categories=performance,accessibility,best-practices,seo
      node -e '
        const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
        const scores = Object.values(report.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
        console.log(`Lighthouse (${report.configSettings.formFactor}): ${scores.join(", ")}`);
        for (const c of Object.values(report.categories))
          for (const ref of c.auditRefs) {
            const audit = report.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 1)
              console.log(`  ${c.title}: ${audit.title} (${audit.displayValue || audit.score})`);
          }' "$work/lighthouse.json" ;;
    *) echo "unknown measure $measure (idle, load, lighthouse)" >&2; exit 2 ;;
  esac
done
