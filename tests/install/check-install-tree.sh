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

# shellcheck source=scripts/lib/checks
source "$(dirname "$0")/../../scripts/lib/checks"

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

# The encoded files' type, as a desktop reads it once the package's triggers have rebuilt the
# databases: a .cod file has it and opens in Vestrano. Beside it a text editor is installed, and
# every kind of text keeps that editor as its default: with no default chosen by the user, GLib and
# xdg-mime take the first entry by name that declares a type, and the editor's name sorts after
# Vestrano's. The databases are built in a copy, so that the staged tree stays as installed.
mime_package=$root/share/mime/packages/$app_id.xml
encoded_type=application/x-vestrano-encoded
editor=org.example.TextEditor.desktop
if [[ -f $mime_package ]]; then
    desktop_data=$(mktemp -d)
    trap 'rm -rf "$stage" "$desktop_data"' EXIT
    cp -r "$root/share/mime" "$root/share/applications" "$desktop_data/"
    cp /usr/share/mime/packages/freedesktop.org.xml "$desktop_data/mime/packages/"
    printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=true %%f\nMimeType=text/plain;\n' \
        >"$desktop_data/applications/$editor"
    XDG_DATA_DIRS=$desktop_data update-mime-database "$desktop_data/mime" || fail "update-mime-database rejects $app_id.xml"
    update-desktop-database "$desktop_data/applications" || fail "update-desktop-database fails"
    printf '3A41\r\n' >"$desktop_data/Lettera.COD"
    # GLib offers only an entry whose program it finds on the PATH.
    in_desktop() {
        env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION PATH=$root/bin:$PATH XDG_DATA_DIRS=$desktop_data \
            XDG_DATA_HOME=$desktop_data/none XDG_CONFIG_HOME=$desktop_data/none \
            XDG_CONFIG_DIRS=$desktop_data/none GIO_USE_VFS=local "$@"
    }
    gio_default() { in_desktop gio mime "$1" | sed -n '1s/^Default application for “[^”]*”: //p'; }
    file_type=$(in_desktop gio info -a standard::content-type "$desktop_data/Lettera.COD" |
        sed -n 's/^ *standard::content-type: //p')
    [[ $file_type == "$encoded_type" ]] || fail "a .cod file has the type '$file_type'"
    default=$(gio_default "$encoded_type")
    [[ $default == "$app_id.desktop" ]] || fail "gio mime names '$default' for $encoded_type"
    # An encoded file is text to any other program, so the editor is offered for it too.
    offered=$(in_desktop gio mime "$encoded_type")
    grep -qxF "	$editor" <<<"$offered" || fail "the editor is not offered for $encoded_type"
    for type in text/plain text/markdown text/csv text/x-log text/x-python3; do
        default=$(gio_default "$type")
        [[ $default == "$editor" ]] || fail "gio mime names '$default' for $type, not the editor"
    done
    # xdg-mime, outside a desktop that answers for it, reads the entries for a type itself (with
    # no fallback to text/plain for its kinds, where it names none).
    if command -v xdg-mime >/dev/null; then
        default=$(in_desktop xdg-mime query default text/plain)
        [[ $default == "$editor" ]] || fail "xdg-mime names '$default' for text/plain, not the editor"
        default=$(in_desktop xdg-mime query default "$encoded_type")
        [[ $default == "$app_id.desktop" ]] || fail "xdg-mime names '$default' for $encoded_type"
    else
        fail "xdg-mime is not installed (xdg-utils)"
    fi
else
    fail "share/mime/packages/$app_id.xml is missing"
fi
grep -Eq '^Exec=[^ ]+ %[fF]$' "$desktop" || fail "the desktop entry's Exec takes no file"

# A software centre and a menu search show these texts: the encoding hides a text from a glance,
# and nothing in them may promise encryption, in either language.
promise='crypt|crittograf|cifra|cifrat'
for file in "$desktop" "$root/share/metainfo/$app_id.metainfo.xml"; do
    words=$(grep -Eio "[a-z]*($promise)[a-z]*" "$file" | sort -u | tr '\n' ' ') || true
    [[ -z $words ]] || fail "$(basename "$file") promises encryption: $words"
done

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

# The software-centre metadata, checked with the desktop entry and the icons it refers to; any
# finding fails, only the pedantic hints are shown without failing.
metainfo=$root/share/metainfo/$app_id.metainfo.xml
if [[ -f $metainfo ]]; then
    appstreamcli validate-tree --no-net --strict --pedantic "$stage" || fail "appstreamcli rejects the installed tree"
    release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
    [[ $release == "$version" ]] || fail "the metainfo's latest release is '$release', not $version"
else
    fail "share/metainfo/$app_id.metainfo.xml is missing"
fi

# The manual pages, English in man1 and Italian in it/man1: gzipped, rendered by man without a
# complaint, each found by man for its own language, and vestrano-cli's naming every option its
# --help names.
declare -A heading=([man1]=NAME [it/man1]=NOME)
declare -A language=([man1]=en [it/man1]=it)
for section in man1 it/man1; do
    for program in "${programs[@]}"; do
        page=$root/share/man/$section/$program.1.gz
        if [[ -f $page ]]; then
            gzip -t "$page" || fail "$page is not gzipped"
            complaints=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
            [[ -z $complaints ]] || fail "man warns about $section/$program(1): $complaints"
            page_text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
            grep -qx "${heading[$section]}" <<<"$page_text" ||
                fail "$section/$program(1) has no heading ${heading[$section]}"
            found=$(MANPATH=$root/share/man man -L "${language[$section]}" -w "$program" 2>/dev/null)
            [[ $found == "$page" ]] || fail "man -L ${language[$section]} finds '$found' for $program"
        else
            fail "the manual page $section/$program(1) is missing"
        fi
    done
    page=$root/share/man/$section/vestrano-cli.1.gz
    if [[ -f $page && -x $root/bin/vestrano-cli ]]; then
        page_text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
        for option in $("$root/bin/vestrano-cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
            grep -qF -- "$option" <<<"$page_text" || fail "$section/vestrano-cli(1) does not name $option"
        done
    fi
done

# Each page's sections, in order, and its synopsis as man shows it. A usage line wrapped in a
# page's source moves the rest of the command under DESCRIPTION, and man renders that without a
# complaint. The companion's synopsis is, in both languages, the commands its --help gives (a
# continued line joined to its command); the window's is the same in both languages.
declare -A sections=(
    [man1/vestrano]="NAME|SYNOPSIS|DESCRIPTION|BUTTONS|WHAT IT DOES NOT PROTECT|FILES|SEE ALSO"
    [it/man1/vestrano]="NOME|SINTASSI|DESCRIZIONE|PULSANTI|CHE COSA NON PROTEGGE|FILE|VEDERE ANCHE"
    [man1/vestrano-cli]="NAME|SYNOPSIS|DESCRIPTION|EXAMPLES|SEE ALSO"
    [it/man1/vestrano-cli]="NOME|SINTASSI|DESCRIZIONE|ESEMPI|VEDERE ANCHE")
# The headings of a rendered page (its lines at the margin but the first and last, which are
# the page's header and footer), joined by "|".
headings() { grep -v '^$' | sed '1d;$d' | grep '^[^ ]' | paste -sd'|'; }
# The lines of a rendered page's second section, the synopsis, trimmed, blank lines left out
# (the header is the first line at the margin).
synopsis() { awk '/^[^ ]/ { margin++; next } margin == 3 && NF { $1 = $1; print }'; }
cli_commands=
if [[ -x $root/bin/vestrano-cli ]]; then
    cli_commands=$("$root/bin/vestrano-cli" --help | awk '
        /^$/ { exit }
        {
            line = $0
            if (sub(/^ *[^ :]+: +/, "", line)) { if (count++) print command; command = line }
            else { $1 = $1; command = command " " $0 }
        }
        END { if (count) print command }' | tr -s ' ')
fi
declare -A synopses=()
for page_name in "${!sections[@]}"; do
    page=$root/share/man/$page_name.1.gz
    [[ -f $page ]] || continue
    page_text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
    found=$(headings <<<"$page_text")
    [[ $found == "${sections[$page_name]}" ]] ||
        fail "$page_name(1) has the sections '$found', not '${sections[$page_name]}'"
    synopses[$page_name]=$(synopsis <<<"$page_text" | tr -s ' ')
    # The window's page names the guide where this install put it.
    if [[ $page_name == */vestrano && $with_guide == 1 ]]; then
        guide=$(grep -o '/[^ ]*/guida\.html' <<<"$page_text" || true)
        [[ -n $guide && -f $stage$guide ]] ||
            fail "$page_name(1) names the guide '$guide', which is not where it is installed"
    fi
    if [[ $page_name == */vestrano-cli && -n $cli_commands ]]; then
        [[ ${synopses[$page_name]} == "$cli_commands" ]] ||
            fail "$page_name(1)'s synopsis is '${synopses[$page_name]//$'\n'/ | }', not" \
                "vestrano-cli --help's '${cli_commands//$'\n'/ | }'"
    fi
done
if [[ -n ${synopses[man1/vestrano]-} ]]; then
    [[ ${synopses[man1/vestrano]} == "${synopses[it/man1/vestrano]-}" ]] ||
        fail "vestrano(1)'s synopsis differs between English and Italian"
    if grep -qv '^vestrano ' <<<"${synopses[man1/vestrano]}"; then
        fail "vestrano(1)'s synopsis holds a line that is not a command: ${synopses[man1/vestrano]}"
    fi
fi

[[ -f $root/share/bash-completion/completions/vestrano-cli ]] || fail "the bash completion is missing"
for doc in copyright changelog.gz; do
    [[ -f $root/share/doc/vestrano/$doc ]] || fail "share/doc/vestrano/$doc is missing"
done

# Nothing outside the prefix, nothing stray inside it.
unexpected=$(cd "$stage" && find . -type f |
    grep -v -E '^\./usr/(bin|share/(applications|mime/packages|icons/hicolor|vestrano|metainfo|man/man1|man/it/man1|bash-completion/completions|doc/vestrano|lintian/overrides))/' || true)
[[ -z $unexpected ]] || fail "unexpected files installed: $unexpected"

echo "install tree: $(cd "$stage" && find . -type f | wc -l) files, $failures failed"
[[ $failures -eq 0 ]]
