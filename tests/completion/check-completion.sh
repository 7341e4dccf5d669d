#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Loads the bash completion of vestrano-cli the way bash-completion does and checks what it offers
# for a table of command lines, and that it offers, after each verb and in its place, the options
# that the synopsis of the program's --help names (made from the options' table, src/cli/Options.h).
# Usage: check-completion.sh <bash_completion> <completion file> <vestrano-cli>
set -uo pipefail
bash_completion=$(realpath "$1") completion=$(realpath "$2") cli=$(realpath "$3")
# shellcheck source=scripts/lib/checks
source "$(dirname "$0")/../../scripts/lib/checks"

# bash-completion expects an interactive-like shell without nounset.
set +u
# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=/dev/null
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir cartella
touch lettera.txt lettera.cod chiave


# Sets up the words of LINE (the cursor at its end) as bash does and prints the sorted offers.
offers() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vestrano_cli vestrano-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

while IFS='|' read -r line expected; do
    got=$(offers "$line")
    [[ $got == "$expected" ]] || fail "'$line': expected '$expected', got '$got'"
done <<'CASES'
vestrano-cli |--help --version decode encode
vestrano-cli e|encode
vestrano-cli --v|--version
vestrano-cli decode --s|
vestrano-cli encode lett|lettera.cod lettera.txt
vestrano-cli encode |cartella chiave lettera.cod lettera.txt
vestrano-cli decode --key-file ch|chiave
vestrano-cli encode --key-file=ch|chiave
vestrano-cli encode --salt |
vestrano-cli encode --salt 7 lettera.txt l|lettera.cod lettera.txt
vestrano-cli encode -- --|
vestrano-cli encode -- lettera.t|lettera.txt
vestrano-cli sconosciuto |
CASES

# The synopsis: a line for each verb with its options ("encode [--salt N] ... INPUT OUTPUT") and
# one for the options that stand alone ("--help | --version").
help=$("$cli" --help) || fail "$cli --help failed"
synopsis=$(sed -n '/^$/q; s/^.*vestrano-cli //p' <<<"$help")
[[ -n $synopsis ]] || fail "no synopsis in $cli --help"
files='cartella chiave lettera.cod lettera.txt'
first_words=()
while read -r verb rest; do
    if [[ $verb == --* ]]; then
        read -r -a alone <<<"$verb ${rest//|/}"
        first_words+=("${alone[@]}")
        continue
    fi
    first_words+=("$verb")
    # After the verb: its options, --help, and "--" that ends them.
    options=(-- --help)
    while read -r option argument; do
        options+=("$option")
        # A file after an option that wants one or takes none; nothing for another argument.
        expected=$files
        [[ -n $argument && $argument != FILE ]] && expected=
        got=$(offers "vestrano-cli $verb $option ")
        [[ $got == "$expected" ]] || fail "'$verb $option ': expected '$expected', got '$got'"
    done < <(grep -o -- '\[--[^]]*\]' <<<"$rest" | tr -d '[]')
    expected=$(printf '%s\n' "${options[@]}" | LC_ALL=C sort | paste -sd' ')
    got=$(offers "vestrano-cli $verb --")
    [[ $got == "$expected" ]] || fail "'$verb --': expected '$expected' as --help says, got '$got'"
done <<<"$synopsis"
expected=$(printf '%s\n' "${first_words[@]}" | LC_ALL=C sort | paste -sd' ')
got=$(offers 'vestrano-cli ')
[[ $got == "$expected" ]] || fail "first word: expected '$expected' as --help says, got '$got'"

echo "completion: $failures failed"
[[ $failures -eq 0 ]]
