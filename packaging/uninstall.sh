#!/usr/bin/env bash
# Usage: uninstall.sh BUILD_DIR PREFIX   (DESTDIR honoured, as by the install)
# Removes every file that `cmake --install BUILD_DIR --prefix PREFIX` puts under
# $DESTDIR$PREFIX. The list comes from installing once more into a scratch folder, so
# nothing has to be remembered from the install itself. Folders named for the program go
# with their last file; shared ones (bin, share/applications, ...) stay.
set -euo pipefail
build=${1:?usage: uninstall.sh BUILD_DIR PREFIX}
prefix=${2:?usage: uninstall.sh BUILD_DIR PREFIX}
[[ $prefix == /* ]] || { echo "uninstall: PREFIX must be an absolute path: $prefix" >&2; exit 2; }
target=${DESTDIR:-}$prefix

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null
staged=$scratch$prefix

removed=0
while IFS= read -r -d '' file; do
  if [[ -e $target/$file || -L $target/$file ]]; then
    rm -f "$target/$file"
    removed=$((removed + 1))
  fi
done < <(find "$staged" ! -type d -printf '%P\0')
# Deepest first, so that a folder's own folders are gone before it.
while IFS= read -r -d '' folder; do
  if [[ /$folder/ == */almanor/* && -d $target/$folder ]]; then
    rmdir --ignore-fail-on-non-empty "$target/$folder"
  fi
done < <(find "$staged" -mindepth 1 -type d -printf '%P\0' | sort -rz)
echo "uninstall: removed $removed files from $target"
