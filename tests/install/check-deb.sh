#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks its name, its dependencies, that it holds the programs, the
# desktop entry, the icons, the manual pages and the rest, and that lintian finds no fault in it;
# for an optimised build, that both programs carry Debian's hardening.
# Usage: check-deb.sh <build-dir> <app-id> <version> <lint: 0|1> <hardened: 0|1>
set -euo pipefail
build=$1 app_id=$2 version=$3 lint=$4 hardened=$5

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$out/vestrano_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "FAIL: no $(basename "$deb") among: $(ls "$out")"; exit 1; }

# shellcheck source=scripts/lib/checks
source "$(dirname "$0")/../../scripts/lib/checks"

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
            ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            ./usr/share/metainfo/$app_id.metainfo.xml \
            ./usr/share/man/man1/vestrano.1.gz ./usr/share/man/man1/vestrano-cli.1.gz \
            ./usr/share/man/it/man1/vestrano.1.gz ./usr/share/man/it/man1/vestrano-cli.1.gz \
            ./usr/share/bash-completion/completions/vestrano-cli \
            ./usr/share/doc/vestrano/copyright ./usr/share/doc/vestrano/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

# The description says what the encoding is, and promises no encryption.
words=$(dpkg-deb -f "$deb" Description | grep -Eio '[a-z]*(crypt|crittograf|cifra|cifrat)[a-z]*' |
    sort -u | tr '\n' ' ') || true
[[ -z $words ]] || fail "the package description promises encryption: $words"

unpacked=$out/unpacked
dpkg-deb -x "$deb" "$unpacked"

# The desktop entry takes no type but its own: installing the package makes Vestrano the default
# program of nothing else (the installed tree's check asks GLib and xdg-mime, beside an editor).
entry=$unpacked/usr/share/applications/$app_id.desktop
grep -qx 'MimeType=application/x-vestrano-encoded;' "$entry" ||
    fail "the desktop entry claims other types: $(grep '^MimeType=' "$entry")"

# The window's manual pages name the guide where the package puts it, which is not where the
# build was configured to install.
for page in "$unpacked"/usr/share/man/{,it/}man1/vestrano.1.gz; do
    guide=$(MANWIDTH=200 man -l "$page" 2>/dev/null | grep -o '/[^ ]*/guida\.html' || true)
    [[ $guide == /usr/share/vestrano/guida.html && -f $unpacked$guide ]] ||
        fail "${page#"$unpacked"/} names the guide '$guide', not the package's"
done

# The changelog's latest entry is this version.
changelog_version=$(zcat "$unpacked/usr/share/doc/vestrano/changelog.gz" | dpkg-parsechangelog -l - -S Version) || true
[[ $changelog_version == "$version" ]] || fail "the changelog's latest version is '$changelog_version'"

# lintian: any error or warning fails; info and pedantic tags are shown.
if [[ $lint == 0 ]]; then
    echo "lintian: not run on a sanitizer build's package"
elif command -v lintian >/dev/null; then
    status=0
    tags=$(lintian --fail-on error,warning --display-info --pedantic "$deb") || status=$?
    [[ -z $tags ]] || echo "$tags"
    [[ $status -eq 0 ]] || fail "lintian: see above"
    # The hardening tags are only information to lintian; a program that reads untrusted files
    # must not have them.
    if [[ $hardened == 1 ]] && grep -q ' hardening-' <<<"$tags"; then
        fail "lintian finds the programs unhardened: $(grep -o 'hardening-[a-z-]*' <<<"$tags" | sort -u | tr '\n' ' ')"
    fi
else
    fail "lintian is not installed"
fi

# hardening-check reads the programs as installed, stripped.
if [[ $hardened == 0 ]]; then
    echo "hardening-check: not run on an unoptimised or sanitizer build's package"
elif command -v hardening-check >/dev/null; then
    # Control-flow protection is checked only where Debian's flags ask for it: Debian 12's do not,
    # and its C library's start files are not marked for it, so no program linked there has it.
    skip=()
    [[ $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) == *-fcf-protection* ]] ||
        skip=(--nocfprotection)
    for program in vestrano vestrano-cli; do
        hardening-check "${skip[@]}" "$unpacked/usr/bin/$program" ||
            fail "hardening-check: $program, see above"
    done
else
    fail "hardening-check is not installed (devscripts)"
fi

echo "package $(basename "$deb"): $failures failed"
[[ $failures -eq 0 ]]
