#!/usr/bin/env bash
# Usage: install.sh install|install-strip|uninstall BUILD_DIR PREFIX   (DESTDIR honoured)
# install puts the program under $DESTDIR$PREFIX with `cmake --install` (stripped, for
# install-strip) and notes in BUILD_DIR which folders it made there. uninstall removes
# every file an install puts there, then the folders named for the program and those the
# install noted, each once it is empty: a folder that holds anything else stays. The files
# come from installing once more into a scratch folder, so nothing has to be remembered.
set -euo pipefail
usage="usage: install.sh install|install-strip|uninstall BUILD_DIR PREFIX"
action=${1:?$usage}
build=${2:?$usage}
prefix=${3:?$usage}
[[ $prefix == /* ]] || { echo "install: PREFIX must be an absolute path: $prefix" >&2; exit 2; }
target=${DESTDIR:-}$prefix
# The folders an install made, one absolute path a line.
record=$build/installed-folders.txt

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null
staged=$scratch$prefix

# Under sudo the build folder stays its owner's.
keep_owner() { if [[ -e $1 ]]; then chown --reference="$build" "$1"; fi; }
# The lines of the record that are the target's folders: itself, those below and above it.
recorded() { if [[ -f $record ]]; then awk -v t="$target" 'index(t "/", $0 "/") == 1 || index($0, t "/") == 1' "$record"; fi; }

install() {
  local made=() folder=$target
  # The prefix itself and the folders above it that the install makes.
  while [[ ! -d $folder && $folder == /?* ]]; do
    made+=("$folder")
    folder=$(dirname "$folder")
  done
  while IFS= read -r -d '' folder; do
    [[ -d $target/$folder ]] || made+=("$target/$folder")
  done < <(find "$staged" -mindepth 1 -type d -printf '%P\0')
  cmake --install "$build" --prefix "$prefix" "$@"
  keep_owner "$build/install_manifest.txt"
  if [[ ${#made[@]} -gt 0 ]]; then
    printf '%s\n' "${made[@]}" >>"$record"
    keep_owner "$record"
  fi
}

uninstall() {
  local removed=0 file folder
  while IFS= read -r -d '' file; do
    if [[ -e $target/$file || -L $target/$file ]]; then
      rm -f "$target/$file"
      removed=$((removed + 1))
    fi
  done < <(find "$staged" ! -type d -printf '%P\0')
  # Deepest first, so that a folder's own folders are gone before it.
  {
    find "$staged" -mindepth 1 -type d -printf '%P\n' | grep '/almanor\(/\|$\)' | sed "s|^|$target/|"
    recorded
  } | sort -ru | while IFS= read -r folder; do
    if [[ -d $folder ]]; then rmdir --ignore-fail-on-non-empty "$folder"; fi
  done
  if [[ -f $record ]]; then
    awk -v t="$target" '!(index(t "/", $0 "/") == 1 || index($0, t "/") == 1)' "$record" >"$record.new"
    mv "$record.new" "$record"
    keep_owner "$record"
  fi
  echo "uninstall: removed $removed files from $target"
}

case $action in
  install) install ;;
  install-strip) install --strip ;;
  uninstall) uninstall ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
