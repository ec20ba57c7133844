#!/usr/bin/env bash
# Builds the Debian package twice, with `make deb`, from two copies of the sources at paths
# of different lengths, and checks that the two packages are the same bytes.
# Usage: repro-check.sh [JOBS]        Exit status 0 passed, 1 failed.
set -euo pipefail
export LC_ALL=C.UTF-8
jobs=${1:-2}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL (repro-check): $*" >&2
  exit 1
}

# The sources as a fresh clone has them, with the changes not yet committed.
copy() {
  mkdir -p "$1"
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null --no-recursion --ignore-failed-read -T - -cf - 2>/dev/null) | tar -xf - -C "$1"
}

started=$SECONDS
for tree in "$work/a" "$work/a-longer/path/to/the/sources"; do
  copy "$tree"
  # Other umasks, other times of day: neither may show in the package.
  (cd "$tree" && umask 002 && make deb JOBS="$jobs" >"$work/make.log" 2>&1) ||
    fail "make deb in $tree failed:"$'\n'"$(tail -30 "$work/make.log")"
  debs+=("$(ls "$tree"/build/almanor_*.deb)")
done
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
  for i in 0 1; do mkdir "$work/x$i" && dpkg-deb -R "${debs[$i]}" "$work/x$i"; done
  fail "the two packages differ:"$'\n'"$(diff -r "$work/x0" "$work/x1" | head -20)"
fi
echo "passed: repro-check, two packages of $(stat -c %s "${debs[0]}") bytes alike, in $((SECONDS - started)) s"
