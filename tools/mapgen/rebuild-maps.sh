#!/usr/bin/env bash
# Usage: rebuild-maps.sh BUILD_DIR
# Fetches the boundary data with npm into a scratch folder, checks it is the file the
# committed maps were made from, and rewrites maps/*.PCX with BUILD_DIR/mapgen.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
package=us-atlas@3.0.1
data=package/states-albers-10m.json
data_sha256=6e7bb086a3c791490361968a3094f377f7726c5d0c4900fec03cc42db2305a3d

command -v npm >/dev/null || { echo "maps: npm is needed to fetch $package" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
npm pack --silent "$package" >/dev/null
tar xzf us-atlas-*.tgz
echo "$data_sha256  $data" | sha256sum --check --quiet
"$root/$build/mapgen" "$data" "$root/maps"
echo "maps: wrote $(ls "$root"/maps/*.PCX | wc -l) maps from $package"
