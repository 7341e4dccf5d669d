#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's speed, measured side by side under one virtual X server:
#   - start of the process to the main window painted, and peak memory, against a bare Qt
#     Widgets window of the same size that shows one line of text, and so loads a font as any
#     window with words does (hyperfine, eight rounds of five runs each, in turn; GNU time's
#     maximum resident set size, median of 15 runs each, interleaved);
#   - a click on "Codifica" with eleven lines of 4096 characters to the save dialog painted
#     (Google Benchmark, median of 30 single clicks).
# Usage: bench/ui/measure.sh [BUILD_DIR]   (default build-bench; see bench/README.md)
set -euo pipefail
source "$(dirname "$0")/../programs.sh"
build=${1:-build-bench}
use_programs "$build" startup_bare startup_vestrano click_to_save_dialog
# shellcheck disable=SC2154 # use_programs sets one variable per program it is given
readonly startup_bare startup_vestrano click_to_save_dialog

if [[ -z "${VESTRANO_MEASURE_DISPLAY:-}" ]]; then
  export VESTRANO_MEASURE_DISPLAY=1
  source "$(dirname "$0")/../../scripts/lib/virtual-screen"
  onVirtualScreen "-screen 0 1024x768x24" "$0" "$build"
  exit
fi

rounds=8 runs=5 warmup=1 memory_runs=15 clicks=30
if quick; then rounds=1 runs=1 warmup=0 memory_runs=1 clicks=1; fi
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# What a dated result file needs to say where its figures come from.
echo "Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
  "$(nproc) processors, $(($(sed -n 's/^MemTotal: *\([0-9]*\) kB/\1/p' /proc/meminfo) / 1024)) MiB;" \
  "$(uname -sr); Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?')"
echo "Command: bench/ui/measure.sh $build"
echo "Load average $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== Start-up: process start to the window painted" \
  "(median of $((rounds * runs)) runs each, in $rounds rounds)"
# Short rounds in turn, so that whatever else the machine does weighs on both alike.
for ((round = 1; round <= rounds; round++)); do
  hyperfine -N --style none --warmup "$warmup" --runs "$runs" \
    --export-json "$(printf '%s/startup%02d.json' "$XDG_RUNTIME_DIR" "$round")" \
    -n "bare window" "$startup_bare" -n vestrano "$startup_vestrano" \
    >/dev/null 2>"$XDG_RUNTIME_DIR/hyperfine.log" || { cat "$XDG_RUNTIME_DIR/hyperfine.log" >&2; exit 1; }
done
python3 - "$XDG_RUNTIME_DIR"/startup*.json <<'PYTHON'
import json, statistics, sys
times, cpu = {}, {}
for name in sys.argv[1:]:
    for result in json.load(open(name))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
        cpu.setdefault(result["command"], []).append(result["user"] + result["system"])
bare, vestrano = (statistics.median(times[c]) for c in ("bare window", "vestrano"))
print(f"medians: bare window {bare * 1000:.1f} ms, vestrano {vestrano * 1000:.1f} ms, "
      f"ratio {vestrano / bare:.2f}")
bare, vestrano = (statistics.mean(cpu[c]) for c in ("bare window", "vestrano"))
print(f"user+system: bare window {bare * 1000:.1f} ms, vestrano {vestrano * 1000:.1f} ms, "
      f"ratio {vestrano / bare:.2f}")
PYTHON

echo "== Peak memory (maximum resident set size, KiB; median of $memory_runs runs each, interleaved)"
peak_kib() { /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n 1; }
bare=() vestrano=()
for ((i = 0; i < memory_runs; i++)); do
  bare+=("$(peak_kib "$startup_bare")")
  vestrano+=("$(peak_kib "$startup_vestrano")")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
mb=$(median "${bare[@]}") mv=$(median "${vestrano[@]}")
echo "bare window: $mb KiB   vestrano: $mv KiB   ratio: $(awk "BEGIN { printf \"%.2f\", $mv / $mb }")"

echo "== Click on Codifica to the save dialog painted (median of $clicks single clicks)"
"$click_to_save_dialog" --benchmark_repetitions="$clicks" --benchmark_report_aggregates_only=true
