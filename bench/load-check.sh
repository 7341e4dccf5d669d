#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of loading 64 MiB of text and 64 MiB of line ends (GNU time), and how many bytes
# loading reads from a file and from a pipe that hold more than the capacity (strace).
# Usage: bench/load-check.sh [BUILD_DIR]   (default build-bench; see bench/README.md)
set -euo pipefail
source "$(dirname "$0")/programs.sh"
use_programs "${1:-build-bench}" load_file
# shellcheck disable=SC2154 # use_programs sets load_file
load_file=$load_file
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

readonly MiB=$((1024 * 1024))
readonly capacity=$((128 * MiB)) # SourceBuffer::Capacity
size=$((64 * MiB))
if quick; then size=$MiB; fi
line='Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura'

yes "$line" | head -c $size >text.txt || true
head -c $size /dev/zero | tr '\0' '\n' >line-ends.txt
printf 'x\n' >tiny.txt

peak_kib() {
    local peak
    peak=$(/usr/bin/time -v "$load_file" "$1" 2>&1 >/dev/null | awk '/Maximum resident set size/ { print $NF }')
    [[ -n "$peak" ]] || { echo "no peak memory for $1" >&2; exit 1; }
    echo "$peak"
}

echo "Peak memory (maximum resident set size, /usr/bin/time -v):"
baseline=$(peak_kib tiny.txt)
printf '  %-14s %8s KiB\n' "2-byte file" "$baseline"
for file in text.txt line-ends.txt; do
    peak=$(peak_kib "$file")
    size_kib=$(($(stat -c %s "$file") / 1024))
    awk -v f="$file" -v p="$peak" -v s="$size_kib" -v b="$baseline" 'BEGIN {
        printf "  %-14s %8d KiB = %.3f x the text (%.3f x over the 2-byte file'"'"'s)\n", f, p, p / s, (p - b) / s }'
done

# The bytes that read() returned on the descriptor that load_file opened for `name`.
bytes_read() {
    local name=$1 trace=$2
    awk -v name="\"$name\"" '
        $0 ~ /^openat\(/ && index($0, name) { n = split($0, parts, "= "); fd = parts[n] + 0 }
        fd != "" && $0 ~ "^read\\(" fd ", " { n = split($0, parts, "= "); total += parts[n] }
        END { print total + 0 }' "$trace"
}

echo "Over the capacity of $capacity bytes (strace -e trace=openat,read):"
yes "$line" | head -c $((capacity + 8 * MiB)) >over.txt || true
strace -o file.trace -e trace=openat,read "$load_file" over.txt 2>&1 | sed 's/^/  load_file over.txt: /' || true
echo "  file of $(stat -c %s over.txt) bytes: read $(bytes_read over.txt file.trace) bytes"
{ yes "$line" | head -c $((capacity + 8 * MiB)) || true; } |
    strace -o pipe.trace -e trace=openat,read "$load_file" /dev/stdin 2>&1 | sed 's/^/  load_file \/dev\/stdin: /' || true
echo "  pipe of $((capacity + 8 * MiB)) bytes: read $(bytes_read /dev/stdin pipe.trace) bytes"
echo "  (the capacity plus one byte is $((capacity + 1)))"
