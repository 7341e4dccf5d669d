#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's speed, measured side by side under one virtual X server:
#   - start of the process to the main window painted, and peak memory, against a bare Qt
#     Widgets window of the same size (hyperfine; GNU time's maximum resident set size);
#   - a click on "Codifica" with eleven lines of 4096 characters to the save dialog painted
#     (Google Benchmark, median of 30 single clicks).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=build-bench/bin

if [[ "${1:-}" != --inside ]]; then
  scripts/install-deps
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVESTRANO_BUILD_BENCHMARKS=ON -DVESTRANO_BUILD_TESTS=OFF >/dev/null
  cmake --build build-bench --target startup_bare startup_vestrano click_to_save_dialog
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

echo "== Start-up: process start to the window painted"
hyperfine -N --warmup 5 --runs 40 --export-json "$XDG_RUNTIME_DIR/startup.json" \
  "$bin/startup_bare" "$bin/startup_vestrano"
medians=($(grep -o '"median": *[0-9.e-]*' "$XDG_RUNTIME_DIR/startup.json" | awk '{ print $2 }'))
awk -v b="${medians[0]}" -v v="${medians[1]}" 'BEGIN {
  printf "medians: bare window %.1f ms, vestrano %.1f ms, ratio %.2f\n", b * 1000, v * 1000, v / b }'

echo "== Peak memory (maximum resident set size, KiB; median of 15 runs each, interleaved)"
bare=() vestrano=()
for _ in $(seq 15); do
  bare+=("$(/usr/bin/time -f %M "$bin/startup_bare" 2>&1 >/dev/null | tail -n 1)")
  vestrano+=("$(/usr/bin/time -f %M "$bin/startup_vestrano" 2>&1 >/dev/null | tail -n 1)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
mb=$(median "${bare[@]}") mv=$(median "${vestrano[@]}")
echo "bare window: $mb KiB   vestrano: $mv KiB   ratio: $(awk "BEGIN { printf \"%.2f\", $mv / $mb }")"

echo "== Click on Codifica to the save dialog painted"
"$bin/click_to_save_dialog" --benchmark_format=console
