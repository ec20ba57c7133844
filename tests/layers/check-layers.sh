#!/usr/bin/env bash
# Checks that the program core is layered: each folder includes only the folders below it
# and the platform's interface headers, never a backend, never an OS header.
# Usage: check-layers.sh ROOT   Exit status 0 when every include keeps the rules, else 1
# with one line per include that breaks them.
set -euo pipefail
root=${1:?usage: check-layers.sh ROOT}
cd "$root"

# What each core folder may include besides itself, from the top of the program down.
declare -A allowed=(
  [app]="screens report pictures printer facts kit records"
  [screens]="pictures printer facts kit records"
  [report]="printer facts kit records"
  [pictures]="kit records"
  [printer]="kit records"
  [facts]="records"
  [kit]="records"
  [records]=""
)

# The C++ standard library's headers: <name> with no extension, as the compiler ships them.
standard_header() {
  [[ $1 != *.* ]] && compgen -G "/usr/include/c++/*/$1" >/dev/null
}

broken=0
report() {
  echo "$1: $2"
  broken=1
}

for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  while IFS= read -r file; do
    while IFS= read -r line; do
      if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
        standard_header "${BASH_REMATCH[1]}" || report "$file" "includes the system header <${BASH_REMATCH[1]}>"
      elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        header=${BASH_REMATCH[1]}
        target=${header%%/*}
        if [[ $target == platform ]]; then
          [[ $header == platform/*/* ]] && report "$file" "includes the backend header $header"
        elif [[ $target != "$folder" && " ${allowed[$folder]} " != *" $target "* ]]; then
          report "$file" "includes $header, above or beside its layer"
        fi
      fi
    done <"$file"
  done < <(find "$folder" -name '*.cpp' -o -name '*.h')
done

# The interfaces themselves include nothing but each other.
for file in platform/*.h; do
  [[ -f $file ]] || continue
  while IFS= read -r header; do
    [[ $header == platform/*/* || $header != platform/* ]] && report "$file" "includes $header"
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done
exit $broken
