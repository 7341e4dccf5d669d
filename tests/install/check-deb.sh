#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks its name, its dependencies and that it holds the programs,
# the desktop entry and the icons. Usage: check-deb.sh <build-dir> <app-id> <version>
set -euo pipefail
build=$1 app_id=$2 version=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$out/vestrano_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "FAIL: no $(basename "$deb") among: $(ls "$out")"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 hicolor-icon-theme; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
# The pictures are PNG files inside the program: nothing draws SVG at run time.
for package in libqt6svg6 libqt6svgwidgets6; do
    [[ $depends != *"$package"* ]] || fail "Depends names $package: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/vestrano ./usr/share/applications/$app_id.desktop \
            ./usr/share/icons/hicolor/16x16/apps/$app_id.png \
            ./usr/share/icons/hicolor/32x32/apps/$app_id.png \
            ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
            ./usr/share/icons/hicolor/256x256/apps/$app_id.png \
            ./usr/share/icons/hicolor/scalable/apps/$app_id.svg; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

echo "package $(basename "$deb"): $failures failed"
[[ $failures -eq 0 ]]
