#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# vestrano-cli on the largest input a run takes (eleven lines of 4096 characters) beside xxd on
# the same files, side by side (hyperfine, 30 rounds of ten runs of every command, in turn); prints
# the median wall time of each command, its mean user+system time, its page faults (GNU time), and
# the ratios of the two times to xxd's. Writing to standard output compares like with like; saving
# to a file adds the durable save's two syncs (the file and its folder), which xxd does not do.
# Beside them, what starting alone costs: a minimal C++ program built with the same flags and
# linked as the companion is (the floor), the same with the shared C++ run-time library,
# `vestrano-cli --version`, and the encode to standard output by the companion linked with the
# shared run-time library (not how it ships on Linux: see docs/decisions.md).
# Usage: bench/cli-vs-xxd.sh [BUILD_DIR]   (default build-bench; see bench/README.md)
set -euo pipefail
source "$(dirname "$0")/programs.sh"
use_programs "${1:-build-bench}" vestrano_cli minimal_program minimal_program_shared_runtime \
    vestrano_cli_shared_runtime
# shellcheck disable=SC2154 # use_programs sets one variable per program it is given
cli=$vestrano_cli floor=$minimal_program floor_shared=$minimal_program_shared_runtime
# shellcheck disable=SC2154
cli_shared=$vestrano_cli_shared_runtime
rounds=30 runs=10 warmup=3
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

# Pairs: xxd, then vestrano-cli doing the same; then start-up alone. hyperfine throws standard
# output away.
commands=(
    "xxd -p to stdout" "xxd -p source.txt"
    "encode to stdout" "$cli encode --salt 7 --key-file key.txt source.txt -"
    "xxd -p to a file" "xxd -p source.txt out.hex"
    "encode to a file" "$cli encode --salt 7 --key-file key.txt source.txt out.cod"
    "xxd -r -p to stdout" "xxd -r -p dump.hex"
    "decode to stdout" "$cli decode --key-file key.txt encoded.cod -"
    "xxd -r -p to a file" "xxd -r -p dump.hex out.bin"
    "decode to a file" "$cli decode --key-file key.txt encoded.cod out.dec"
    "minimal C++ program" "$floor source.txt"
    "the same, shared" "$floor_shared source.txt"
    "vestrano-cli --version" "$cli --version"
    "encode, shared" "$cli_shared encode --salt 7 --key-file key.txt source.txt -"
)
# The same bytes from the companion as shipped and with the shared run-time library.
cmp <("$cli" encode --salt 7 --key-file key.txt source.txt -) \
    <("$cli_shared" encode --salt 7 --key-file key.txt source.txt -)

# Page faults of one run of each (they hardly change from run to run), for the table below.
for ((i = 0; i < ${#commands[@]}; i += 2)); do
    # shellcheck disable=SC2086 # the command's words, as hyperfine splits them
    /usr/bin/time -f '%R' -o time.out ${commands[i + 1]} >/dev/null
    echo "${commands[i]}"$'\t'"$(cat time.out)"
done >faults.tsv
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
python3 - faults.tsv round*.json <<'PYTHON'
import json, statistics, sys
faults = dict(line.rstrip("\n").split("\t") for line in open(sys.argv[1]))
wall, cpu = {}, {}
for name in sys.argv[2:]:
    for result in json.load(open(name))["results"]:
        wall.setdefault(result["command"], []).extend(result["times"])
        cpu.setdefault(result["command"], []).append(result["user"] + result["system"])
names = list(wall)
if len(names) != 12 or list(faults) != names:
    sys.exit(f"expected twelve commands, got {names}")
median = {c: statistics.median(wall[c]) * 1000 for c in names}
mean_cpu = {c: statistics.mean(cpu[c]) * 1000 for c in names}

def row(command, xxd=None):
    line = f"{command:22} {median[command]:6.2f} ms {mean_cpu[command]:9.2f} ms {faults[command]:>7}"
    if xxd:
        line += f"   {median[command] / median[xxd]:.2f} ({mean_cpu[command] / mean_cpu[xxd]:.2f})"
    print(line)

print(f"{'':22} {'median':>9} {'user+system':>12} {'faults':>7}   ratio to xxd: median (user+system)")
for xxd, cli in zip(names[0:8:2], names[1:8:2]):
    row(xxd)
    row(cli, xxd)
print("start-up, beside xxd -p to stdout:")
for command in names[8:]:
    row(command, names[0])
PYTHON
