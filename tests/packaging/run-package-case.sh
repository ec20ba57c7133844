#!/usr/bin/env bash
# Builds the Debian package into a scratch folder, as `make deb` does, and checks it: lintian
# finds no warning, its program is hardened and stripped, its control fields, and its files
# are exactly those `make install` puts under /usr. Usage: run-package-case.sh BUILD_DIR VERSION
# Exit status 0 passed, 1 failed.
set -euo pipefail
export LC_ALL=C.UTF-8
build=$(realpath "$1")
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL (package): $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$work/package/almanor_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb"): $(ls "$work/package")"

# What lintian only mentions is listed in the log; a warning fails.
lintian --fail-on warning --info "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
echo "lintian:"
grep -E '^[EWIP]:' "$work/lintian.log" || echo "(nothing)"
dpkg-deb -x "$deb" "$work/unpacked"
# An override says why.
while IFS= read -r -d '' overrides; do
  awk '/^[^#[:space:]]/ && previous !~ /^#/ { bad = 1 } { previous = $0 } END { exit bad }' "$overrides" ||
    fail "an override in $overrides has no comment above it"
done < <(find "$work/unpacked/usr/share/lintian/overrides" -type f -print0 2>/dev/null)

program=$work/unpacked/usr/bin/almanor
hardening-check "$program" >"$work/hardening.log" 2>&1 || fail "hardening-check: $(cat "$work/hardening.log")"
for protection in "Position Independent Executable: yes" "Stack protected: yes" "Fortify Source functions: yes" \
  "Read-only relocations: yes" "Immediate binding: yes" "Control flow integrity: yes"; do
  grep -qF "$protection" "$work/hardening.log" || fail "hardening-check does not say $protection: $(cat "$work/hardening.log")"
done
readelf -S "$program" | grep -qE '\.(symtab|debug_info)' && fail "the packaged program is not stripped"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == almanor ]] || fail "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version is $(field Version)"
[[ $(field Section) == education ]] || fail "Section is $(field Section)"
# Computed from the binary: the libraries it links.
for library in libncursesw6 libchafa0 libcups2 libsdl2-2.0-0 libstdc++6; do
  [[ $(field Depends) == *"$library "* ]] || fail "Depends lacks $library: $(field Depends)"
done
[[ -n $(field Description | sed -n 2p) ]] || fail "no long description"

DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
installed=$(cd "$work/root" && find . ! -type d -printf '/%P\n' | LC_ALL=C sort)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort)
diff <(echo "$installed") <(echo "$packaged") >"$work/diff" ||
  fail "the package's files differ from the installed ones:"$'\n'"$(cat "$work/diff")"

copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/almanor/copyright)
for source in "US Census Bureau" "public domain" us-atlas "ISC"; do
  [[ $copyright == *"$source"* ]] || fail "the copyright file does not name $source"
done
echo "passed: package"
