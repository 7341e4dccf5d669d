#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's synopsis of vestrano-cli is the one its --help gives: a line for each verb.
# Usage: check-readme-synopsis.sh <vestrano-cli> <README.md>
set -eu
help=$("$1" --help)
lines=$(printf '%s\n' "$help" | sed -n '/^$/q; s/^.*\(vestrano-cli [a-z].* INPUT OUTPUT\)$/\1/p')
[ -n "$lines" ] || { echo "no verb in the synopsis of $1 --help" >&2; exit 1; }
status=0
printf '%s\n' "$lines" | {
    while IFS= read -r line; do
        grep -qxF -- "$line" "$2" || { echo "$2 lacks the line \"$line\" of --help" >&2; status=1; }
    done
    exit "$status"
}
