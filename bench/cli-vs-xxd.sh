#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# vestrano-cli on the largest input a run takes (eleven lines of 4096 characters) beside xxd on
# the same files, side by side (hyperfine, ten rounds of 30 runs of every command, in turn); prints
# the median wall time of each command, its mean user+system time, and the ratios of the two to
# xxd's. Writing to standard output compares like with like; saving to a file adds the durable
# save's two syncs (the file and its folder), which xxd does not do.
# Usage: bench/cli-vs-xxd.sh [BUILD_DIR]   (default build-bench; see bench/README.md)
set -euo pipefail
source "$(dirname "$0")/programs.sh"
use_programs "${1:-build-bench}" vestrano_cli
# shellcheck disable=SC2154 # use_programs sets one variable per program it is given
cli=$vestrano_cli
rounds=10 runs=30 warmup=5
if quick; then rounds=1 runs=1 warmup=0; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Eleven lines of 4096 printable characters, and a key of four (one of them outside ASCII).
awk 'BEGIN {
    srand(11)
    for (line = 0; line < 11; line++) {
        text = ""
        for (i = 0; i < 4096; i++)
            text = text sprintf("%c", 32 + int(rand() * 95))
        printf "%s\r\n", text
    } }' >source.txt
printf 'k\xc3\xa9y!\n' >key.txt
"$cli" encode --salt 7 --key-file key.txt source.txt encoded.cod
xxd -p source.txt dump.hex

# Pairs: xxd, then vestrano-cli doing the same. hyperfine throws standard output away.
commands=(
    "xxd -p to stdout" "xxd -p source.txt"
    "encode to stdout" "$cli encode --salt 7 --key-file key.txt source.txt -"
    "xxd -p to a file" "xxd -p source.txt out.hex"
    "encode to a file" "$cli encode --salt 7 --key-file key.txt source.txt out.cod"
    "xxd -r -p to stdout" "xxd -r -p dump.hex"
    "decode to stdout" "$cli decode --key-file key.txt encoded.cod -"
    "xxd -r -p to a file" "xxd -r -p dump.hex out.bin"
    "decode to a file" "$cli decode --key-file key.txt encoded.cod out.dec"
)
arguments=()
for ((i = 0; i < ${#commands[@]}; i += 2)); do
    arguments+=(-n "${commands[i]}" "${commands[i + 1]}")
done
# Short rounds in turn, so that whatever else the machine does weighs on every command alike.
for ((round = 1; round <= rounds; round++)); do
    hyperfine -N --style none --warmup "$warmup" --runs "$runs" \
        --export-json "$(printf 'round%02d.json' "$round")" "${arguments[@]}" >/dev/null 2>hyperfine.log ||
        { cat hyperfine.log >&2; exit 1; }
done

echo "$rounds round(s) of $runs run(s) of each command; load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - round*.json <<'PYTHON'
import json, statistics, sys
wall, cpu = {}, {}
for name in sys.argv[1:]:
    for result in json.load(open(name))["results"]:
        wall.setdefault(result["command"], []).extend(result["times"])
        cpu.setdefault(result["command"], []).append(result["user"] + result["system"])
names = list(wall)
if len(names) != 8:
    sys.exit(f"expected eight commands, got {names}")
print(f"{'':20} {'median':>9} {'user+system':>12}   ratio to xxd: median (user+system)")
for xxd, cli in zip(names[0::2], names[1::2]):
    m = {c: statistics.median(wall[c]) * 1000 for c in (xxd, cli)}
    p = {c: statistics.mean(cpu[c]) * 1000 for c in (xxd, cli)}
    print(f"{xxd:20} {m[xxd]:6.2f} ms {p[xxd]:9.2f} ms")
    print(f"{cli:20} {m[cli]:6.2f} ms {p[cli]:9.2f} ms   {m[cli] / m[xxd]:.2f} ({p[cli] / p[xxd]:.2f})")
PYTHON
