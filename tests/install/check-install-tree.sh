#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary DESTDIR and checks the tree a desktop user gets.
# Usage: check-install-tree.sh <build-dir> <app-id> <version> <with-guide: 0|1> <program>...
set -euo pipefail
build=$1 app_id=$2 version=$3 with_guide=$4
shift 4
programs=("$@")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Width and height from a PNG's IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

for program in "${programs[@]}"; do
    [[ -x $root/bin/$program ]] || fail "bin/$program is not installed as a program"
done
if [[ -x $root/bin/vestrano-cli ]]; then
    cli_version=$("$root/bin/vestrano-cli" --version) || fail "vestrano-cli --version fails"
    [[ $cli_version == *"$version"* ]] || fail "vestrano-cli --version says '$cli_version'"
fi

desktop=$root/share/applications/$app_id.desktop
if [[ -f $desktop ]]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
    grep -qx "Icon=$app_id" "$desktop" || fail "the .desktop file does not name the icon $app_id"
    grep -qx "X-Vestrano-Version=$version" "$desktop" || fail "the .desktop file lacks version $version"
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [[ -x $root/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program"
else
    fail "share/applications/$app_id.desktop is missing"
fi

hicolor=$root/share/icons/hicolor
for size in 16 32 48 256; do
    icon=$hicolor/${size}x${size}/apps/$app_id.png
    if [[ -f $icon ]]; then
        [[ $(png_size "$icon") == "${size}x${size}" ]] || fail "$icon is $(png_size "$icon")"
    else
        fail "the ${size}x${size} icon is missing"
    fi
done
grep -q '<svg' "$hicolor/scalable/apps/$app_id.svg" 2>/dev/null || fail "the scalable icon is missing"

if [[ $with_guide == 1 ]]; then
    [[ -f $root/share/vestrano/guida.html ]] || fail "the guide is not at share/vestrano/guida.html"
fi

# Nothing outside the prefix, nothing stray inside it.
unexpected=$(cd "$stage" && find . -type f | grep -v -E '^\./usr/(bin|share/(applications|icons/hicolor|vestrano))/' || true)
[[ -z $unexpected ]] || fail "unexpected files installed: $unexpected"

echo "install tree: $(cd "$stage" && find . -type f | wc -l) files, $failures failed"
[[ $failures -eq 0 ]]
