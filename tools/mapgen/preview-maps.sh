#!/usr/bin/env bash
# Usage: preview-maps.sh BUILD_DIR
# Renders the fifty map screens, captions included, through the program's own picture
# kit (BUILD_DIR/pcx2png --map) and joins them into BUILD_DIR/maps-preview.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$root/maps"
for map in ??.PCX; do
  "$build/pcx2png" --map "${map%.PCX}" "$scratch/${map%.PCX}.png"
done
montage "$scratch"/*.png -tile 5x10 -geometry +4+4 -background '#404040' "$build/maps-preview.png"
echo "maps-preview: $build/maps-preview.png"
