#!/usr/bin/env bash
# screen-frames makes its output folder, writes each frame at its own size or at --size,
# and refuses a size it cannot use.
# Usage: run-screen-frames.sh SCREEN_FRAMES MAPS_DIR      Exit status 0 passed, 1 failed.
set -euo pipefail
program=$(realpath "$1")
maps=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL (screen-frames): $*" >&2
  exit 1
}
size_of() { identify -format '%w %h' "$1"; }
steps=(text:1 key:Enter text:ca key:Enter frame:california key:F1 frame:map)

"$program" --in "$maps" "$work/raw/deeper" "${steps[@]}" || fail "the frames in a new folder were not written"
[[ $(size_of "$work/raw/deeper/california.png") == "720 400" ]] || fail "the text frame is $(size_of "$work/raw/deeper/california.png")"
[[ $(size_of "$work/raw/deeper/map.png") == "640 480" ]] || fail "the picture frame is $(size_of "$work/raw/deeper/map.png")"

"$program" --size 960x720 --in "$maps" "$work/shown" "${steps[@]}" || fail "--size 960x720 failed"
for shot in california map; do
  [[ $(size_of "$work/shown/$shot.png") == "960 720" ]] || fail "$shot at 960x720 is $(size_of "$work/shown/$shot.png")"
done
# A whole factor is the frame's own pixels, each repeated.
"$program" --in "$maps" --size 1280x960 "$work/double" "${steps[@]}" || fail "--size 1280x960 failed"
convert "$work/raw/deeper/map.png" -scale 200% "$work/map-doubled.png"
[[ $(compare -metric AE "$work/map-doubled.png" "$work/double/map.png" null: 2>&1) == 0 ]] ||
  fail "the map at twice its size is not its own pixels doubled"

for size in 0x480 640x 640 x480 640x480x2 -640x480 640*480; do
  status=0
  "$program" --size "$size" "$work/bad" frame:menu 2>"$work/err" || status=$?
  [[ $status == 2 ]] && grep -qF "not a size: $size" "$work/err" || fail "--size $size: status $status, $(cat "$work/err")"
  [[ ! -e $work/bad ]] || fail "--size $size made its folder"
done
echo "passed: screen-frames"
