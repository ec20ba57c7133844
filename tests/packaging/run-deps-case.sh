#!/usr/bin/env bash
# The two package sets of scripts/install-deps: the run set holds no test tool, and the
# program configures without the test packages.
# Usage: run-deps-case.sh SOURCE_DIR        Exit status 0 passed, 1 failed.
set -euo pipefail
export LC_ALL=C.UTF-8
source_dir=$(realpath "$1")
deps=$source_dir/scripts/install-deps
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL (deps): $*" >&2
  exit 1
}

for set in run test; do
  "$deps" --list $set >"$work/$set" || fail "--list $set failed"
  [[ -s $work/$set ]] || fail "--list $set printed nothing"
  grep -vqE '^[a-z0-9][a-z0-9.+-]+$' "$work/$set" && fail "--list $set prints more than one name a line: $(cat "$work/$set")"
  [[ -z $(sort "$work/$set" | uniq -d) ]] || fail "--list $set names a package twice: $(sort "$work/$set" | uniq -d)"
done
missing=$(comm -23 <(sort "$work/run") <(sort "$work/test"))
[[ -z $missing ]] || fail "the test set lacks these of the run set: $missing"
for tool in emscripten chromium clang libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool tmux strace \
  lintian appstream desktop-file-utils devscripts python3-debian cups cups-client sox npm imagemagick netpbm groff; do
  grep -qx "$tool" "$work/run" && fail "the run set holds the test tool $tool"
  grep -qx "$tool" "$work/test" || fail "the test set lacks $tool"
done

# Wrong use installs nothing and says how it is used.
for args in "--list" "--list other" "other" "run test" "--list run test"; do
  # shellcheck disable=SC2086
  if "$deps" $args >"$work/out" 2>"$work/err"; then fail "install-deps $args succeeded"; else status=$?; fi
  [[ $status -eq 2 && ! -s $work/out ]] || fail "install-deps $args: status $status, output $(cat "$work/out")"
  grep -q '^usage: install-deps' "$work/err" || fail "install-deps $args gives no usage: $(cat "$work/err")"
done

# A machine with the run set only has none of these: the program's configuration must not ask for them.
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/cmake.log" 2>&1 ||
  fail "the program does not configure without the test packages:"$'\n'"$(tail -20 "$work/cmake.log")"
grep -q '^build almanor:' "$work/build/build.ninja" || fail "the configuration without tests has no almanor to build"
echo "passed: deps"
