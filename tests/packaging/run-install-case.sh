#!/usr/bin/env bash
# Installs the program into a scratch folder, as `make install DESTDIR=...` does, and checks
# one case of what is installed.
# Usage: run-install-case.sh CASE BUILD_DIR SOURCE_DIR VERSION APPSTREAM_ID LICENSE_SPDX CONTACT SOURCE_URL
# Exit status 0 passed, 1 failed.
set -euo pipefail
export LC_ALL=C.UTF-8

case_name=$1
build=$(realpath "$2")
source_dir=$(realpath "$3")
version=$4
appstream_id=$5
license_spdx=$6
contact=$7
source_url=$8
# shellcheck source=../support/pane.sh
source "$source_dir/tests/support/pane.sh"

prefix=/usr
root=$work/root
installed=$root$prefix
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null

# Starts a program in a folder, in an 80x25 pane; the pane's shell records the exit status.
start() {
  local folder=$1 program=$2
  printf 'set -g remain-on-exit on\n' >"$work/tmux.conf"
  cat >"$work/pane.sh" <<SCRIPT
cd "$folder"
ALMANOR_GRAPHICS=symbols ALMANOR_PRINTER=none ALMANOR_SOUND=off "$program" 2>"$work/stderr"
echo "status=\$?"
sleep 600
SCRIPT
  tm -f "$work/tmux.conf" new-session -d -s almanor -x 80 -y 25 "env TERM=screen sh $work/pane.sh"
}

menu_shown() { expect 15 11 "Use Number or Cursor Keys to Select Choice, Press <Return>" 20; }

# From the menu to California's screen.
look_up_california() {
  menu_shown
  keys 1 Enter
  expect 6 10 "Enter State abbreviation for which you want information:" 20
  keys c a Enter
  expect 6 2 "California abbreviation is CA, and the capital is Sacramento" 20
}

offer=" Press F1 to display CA.PCX "

# The exact files an install puts under the prefix, one per line, sorted.
expected_files() {
  {
    echo bin/almanor
    for map in "$source_dir"/maps/*.PCX; do echo "share/almanor/maps/${map##*/}"; done
    echo share/applications/almanor.desktop
    echo share/doc/almanor/README.md
    echo share/doc/almanor/changelog.gz
    echo share/doc/almanor/copyright
    for size in 16 32 48 64 128 256; do echo "share/icons/hicolor/${size}x$size/apps/almanor.png"; done
    echo share/man/man1/almanor.1.gz
    echo "share/metainfo/$appstream_id.metainfo.xml"
  } | LC_ALL=C sort
}

installed_files() { (cd "$installed" && find . ! -type d -printf '%P\n' | LC_ALL=C sort); }

case $case_name in
  maps-from-any-folder)
    # Started from an empty folder through a link in yet another one, as from a PATH
    # folder: the maps are found from the executable's real place.
    mkdir "$work/empty" "$work/links"
    ln -s "$installed/bin/almanor" "$work/links/almanor"
    start "$work/empty" "$work/links/almanor"
    expect 2 32 "Almanor -- v $version" 20
    look_up_california
    expect 25 26 "$offer"
    keys F1
    shows_blocks 20 || fail "F1 did not show the installed map"
    keys Space
    expect 6 2 "California abbreviation is CA" 20
    # Without the installed picture there is neither an offer nor a map.
    rm "$installed/share/almanor/maps/CA.PCX"
    keys Enter
    expect 6 10 "Enter State abbreviation for which you want information:" 20
    keys c a Enter
    expect 6 2 "California abbreviation is CA" 20
    expect 24 16 "Print this Screen (Y/N)?  -  <Return> to continue"
    [[ -z $(row 25 | tr -d ' ') ]] || fail "row 25 offers a map that is not installed: $(row 25)"
    [[ -z $(ls -A "$work/empty") ]] || fail "the program wrote into the current folder: $(ls -A "$work/empty")"
    ;;
  build-tree)
    # What `make run` starts: the program as installed inside the build folder, finding the
    # sources' maps from a folder of its own.
    cmp -s "$build/almanor" "$build/bin/almanor" || fail "bin/almanor is not the program just built"
    mkdir "$work/run"
    start "$work/run" "$build/bin/almanor"
    look_up_california
    expect 25 26 "$offer"
    keys F1
    shows_blocks 20 || fail "F1 did not show the sources' map"
    [[ -z $(ls -A "$work/run") ]] || fail "the program wrote into its folder: $(ls -A "$work/run")"
    ;;
  current-folder-first)
    # A picture of the same name in the current folder, in lower case, is the one opened:
    # this one has a run-length encoding the program refuses, so its refusal shows where
    # the installed map would have been.
    mkdir "$work/here"
    picture=$source_dir/tests/fixtures/pictures/sixteen-ppmtopcx.pcx
    { head -c 2 "$picture"; printf '\0'; tail -c +4 "$picture"; } >"$work/here/ca.pcx"
    start "$work/here" "$installed/bin/almanor"
    look_up_california
    expect 25 26 "$offer"
    keys F1
    expect 5 26 " CA.PCX File Not Available " 20
    keys Enter
    expect 6 2 "California abbreviation is CA" 20
    expect 25 26 "$offer"
    ;;
  files)
    diff <(expected_files) <(installed_files) >"$work/diff" ||
      fail "the installed files differ from the expected ones:"$'\n'"$(cat "$work/diff")"
    for size in 16 32 48 64 128 256; do
      icon=$installed/share/icons/hicolor/${size}x$size/apps/almanor.png
      [[ $(identify -format '%m %w %h' "$icon") == "PNG $size $size" ]] ||
        fail "$icon is not a ${size}x$size PNG: $(identify "$icon")"
    done
    cmp -s "$source_dir/README.md" "$installed/share/doc/almanor/README.md" || fail "the installed README differs"
    [[ -x $installed/bin/almanor ]] || fail "the program is not executable"
    ;;
  hardening)
    out=$(hardening-check "$installed/bin/almanor" 2>&1) || fail "hardening-check: $out"
    ;;
  metadata)
    desktop=$installed/share/applications/almanor.desktop
    out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] || fail "desktop-file-validate: $out"
    grep -qx 'Exec=almanor' "$desktop" || fail "the desktop entry does not start the program plainly"
    grep -qx 'Terminal=false' "$desktop" || fail "the desktop entry asks for a terminal"
    grep -qx 'Categories=Education;Geography;' "$desktop" || fail "the desktop entry's categories"
    metainfo=$installed/share/metainfo/$appstream_id.metainfo.xml
    out=$(appstreamcli validate --strict --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
    # The tree check also finds the desktop entry the AppStream data launches.
    out=$(appstreamcli validate-tree --strict --no-net "$installed" 2>&1) || fail "appstreamcli: $out"
    grep -qF "<id>$appstream_id</id>" "$metainfo" || fail "the AppStream id is not $appstream_id"
    grep -qF "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
    ;;
  licence)
    cmp -s "$source_dir/LICENSE" /usr/share/common-licenses/GPL-2 || fail "LICENSE is not the text of the GPL, version 2"
    out=$(/usr/bin/python3 "$source_dir/tests/packaging/check-copyright.py" \
      "$installed/share/doc/almanor/copyright" "$contact" "$source_url" 2>&1) || fail "$out"
    metainfo=$installed/share/metainfo/$appstream_id.metainfo.xml
    grep -qF "<project_license>$license_spdx</project_license>" "$metainfo" || fail "the AppStream data's licence is not $license_spdx"
    grep -qF "<metadata_license>CC0-1.0</metadata_license>" "$metainfo" || fail "the AppStream data's own licence is not CC0-1.0"
    grep -qF "<url type=\"vcs-browser\">$source_url</url>" "$metainfo" || fail "the AppStream data does not link the source"
    # Each screenshot as the window shows it, in the monitor's 4:3 shape, at the size the data gives.
    for shot in california map; do
      read -r width height < <(identify -format '%w %h\n' "$build/screenshots/$shot.png")
      ((width * 3 == height * 4)) || fail "$shot.png is ${width}x$height, not 4:3"
      grep -qE "width=\"$width\" height=\"$height\">[^<]*/screenshots/$shot.png<" "$metainfo" ||
        fail "the AppStream data does not give $shot.png as ${width}x$height"
    done
    ;;
  manual)
    page=$installed/share/man/man1/almanor.1.gz
    out=$(zcat "$page" | groff -man -ww -z 2>&1) && [[ -z $out ]] || fail "groff: $out"
    zcat "$page" | head -1 | grep -qF "\"Almanor $version\"" || fail "the manual page is not of version $version"
    # One line per paragraph, unhyphenated, in plain ASCII, so that every name stays whole.
    text=$(zcat "$page" | groff -man -Tascii -rLL=2000n -rHY=0 -P-cbou 2>/dev/null)
    # Every setting the README describes, every file the program writes, every screen's keys.
    for name in $(grep -oE 'ALMANOR_[A-Z]+' "$source_dir/README.md" | sort -u) \
      ALMANOR-PRINT-n.TXT ALMANOR-SCREEN-n.PNG ../share/almanor/maps \
      "The menu" "The abbreviation field" "The prompt at the foot of a screen" "The map" \
      "EXIT STATUS" Alt+C Alt+R Ins Del Backspace F10 Ctrl+C Ctrl+F5 \
      --help --version TERM COLORTERM "REPORTING BUGS" "GPL-2.0-or-later" "GNU Unifont"; do
      grep -qF -- "$name" <<<"$text" || fail "the manual page does not mention $name"
    done
    ;;
  uninstall)
    # A fresh tree with some of the shared folders already there, one of them empty, and
    # another program's files: after install and uninstall it is exactly as it was, but for
    # a file another program put into a folder the install made.
    tree=$work/tree
    mkdir -p "$tree$prefix/bin" "$tree$prefix/share/applications" "$tree$prefix/share/man/man1"
    echo other >"$tree$prefix/bin/other"
    echo other >"$tree$prefix/share/applications/other.desktop"
    listing() { (cd "$tree" && find . -printf '%y %P\n' | LC_ALL=C sort); }
    before=$(listing)
    DESTDIR=$tree bash "$source_dir/packaging/install.sh" install "$build" "$prefix" >/dev/null
    [[ -x $tree$prefix/bin/almanor && -d $tree$prefix/share/icons/hicolor/16x16/apps ]] || fail "the install put nothing there"
    DESTDIR=$tree bash "$source_dir/packaging/install.sh" uninstall "$build" "$prefix" >/dev/null
    diff <(echo "$before") <(listing) >"$work/diff" || fail "after uninstalling, the tree differs:"$'\n'"$(cat "$work/diff")"
    DESTDIR=$tree bash "$source_dir/packaging/install.sh" install "$build" "$prefix" >/dev/null
    echo other >"$tree$prefix/share/metainfo/other.metainfo.xml"
    DESTDIR=$tree bash "$source_dir/packaging/install.sh" uninstall "$build" "$prefix" >/dev/null
    [[ -f $tree$prefix/share/metainfo/other.metainfo.xml ]] || fail "another program's file went with the folder"
    [[ ! -e $tree$prefix/share/icons ]] || fail "the icon folders the install made are left"
    ;;
  strip)
    tree=$work/tree
    DESTDIR=$tree bash "$source_dir/packaging/install.sh" install-strip "$build" "$prefix" >/dev/null
    program=$tree$prefix/bin/almanor
    readelf -S "$program" | grep -qE '\.(symtab|debug_info)' && fail "the program is not stripped"
    [[ $("$program" --version) == "Almanor $version,"* ]] || fail "the stripped program does not run"
    DESTDIR=$tree bash "$source_dir/packaging/install.sh" uninstall "$build" "$prefix" >/dev/null
    [[ -z $(find "$tree" -mindepth 1) ]] || fail "uninstall left: $(cd "$tree" && find . -mindepth 1)"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "passed: $case_name"
