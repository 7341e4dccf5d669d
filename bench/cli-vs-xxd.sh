#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# vestrano-cli on the largest input a run takes (eleven lines of 4096 characters) beside xxd on
# the same files, side by side (hyperfine, ten rounds of 30 runs each); prints the median wall
# time of each command, its mean user+system time, and the ratios of the two to xxd's.
# Usage: bench/cli-vs-xxd.sh [BUILD_DIR]   (any build of vestrano-cli; -DCMAKE_BUILD_TYPE=Release
# or RelWithDebInfo)
set -euo pipefail
build=${1:-build-bench}
cli=$(realpath "$build/src/cli/vestrano-cli")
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

# Short rounds in turn, so that whatever else the machine does weighs on every command alike.
commands=(
    "xxd -p to a file" "xxd -p source.txt out.hex"
    "encode to a file" "$cli encode --salt 7 --key-file key.txt source.txt out.cod"
    "xxd -p to stdout" "xxd -p source.txt"
    "encode to stdout" "$cli encode --salt 7 --key-file key.txt source.txt -"
    "xxd -r -p to a file" "xxd -r -p dump.hex out.bin"
    "decode to a file" "$cli decode --key-file key.txt encoded.cod out.dec"
)
arguments=()
for ((i = 0; i < ${#commands[@]}; i += 2)); do
    arguments+=(-n "${commands[i]}" "${commands[i + 1]}")
done
for round in $(seq -w 10); do
    hyperfine -N --style none --warmup 5 --runs 30 --export-json "round$round.json" "${arguments[@]}" \
        >/dev/null 2>&1
done

# Each xxd line is followed by its vestrano-cli counterpart, given as a ratio to it.
python3 - round*.json <<'PYTHON'
import json, statistics, sys
wall, cpu = {}, {}
for name in sys.argv[1:]:
    for result in json.load(open(name))["results"]:
        wall.setdefault(result["command"], []).extend(result["times"])
        cpu.setdefault(result["command"], []).append(result["user"] + result["system"])
previous = None
for command in wall:
    median = statistics.median(wall[command]) * 1000
    processor = statistics.mean(cpu[command]) * 1000
    line = f"{command:20} median {median:6.2f} ms   user+system {processor:5.2f} ms"
    if command.startswith(("encode", "decode")):
        line += f"   {median / previous[1]:.2f} x ({processor / previous[2]:.2f} x) {previous[0]}"
    print(line)
    previous = (command, median, processor)
PYTHON
