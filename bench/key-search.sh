#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries every key of one to four bytes on two encoded files, with nothing but each file
# (key_search): the first eleven lines of bench/lettera.txt, and 21 characters of it, each encoded
# by the real vestrano-cli under a key of four characters. Prints the keys under which each file
# decodes to printable text, and how long trying them all took on one core.
# Usage: bench/key-search.sh [BUILD_DIR]   (default build-bench; see bench/README.md)
# shellcheck disable=SC2154 # vestrano_cli and key_search are set by use_programs
set -euo pipefail
source "$(dirname "$0")/programs.sh"
use_programs "${1:-build-bench}" vestrano_cli key_search
sample=$(cd "$(dirname "$0")" && pwd)/lettera.txt
longest=4
if quick; then longest=2; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf 'Fc9!\n' >key.txt
echo "the key: Fc9! (46 63 39 21)"
head -n 11 "$sample" | iconv -f UTF-8 -t WINDOWS-1252 >letter.txt
sed -n '2{s/^.*\(da Vestrano, dove sia\).*$/\1/p}' "$sample" >short.txt
for text in letter short; do
  "$vestrano_cli" encode --salt 77 --key-file key.txt "$text.txt" "$text.cod"
  "$key_search" "$text.cod" "$longest"
done
