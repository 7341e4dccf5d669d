#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows program under Wine, from the start of the process to the main window
# painted, beside a bare Qt Widgets window of the same size built the same way (bench/ui:
# startup_vestrano.exe and startup_bare.exe, which end at their first paint). Both run on the
# real Windows platform under one virtual X server, with one Wine server kept up, alternately,
# after a warm-up; prints the median of each and their ratio.
#
#   bench/windows-startup.sh [RUNS]      (default 21 runs of each)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}

if [[ "${2:-}" != --inside ]]; then
  scripts/install-deps
  source scripts/windows-env
  configureWindows -DVESTRANO_BUILD_BENCHMARKS=ON
  cmake --build "$windowsBuild" --target startup_bare startup_vestrano
  wineserver -k
  source scripts/lib/virtual-screen
  onVirtualScreen "-screen 0 1024x768x24 -dpi 96" "$0" "$runs" --inside
  exit
fi

source scripts/windows-env
bin=$windowsBuild/bin
# Milliseconds from the start of `wine PROGRAM` to its end.
timed() {
  local start end
  start=$(date +%s%N)
  wine "$bin/$1.exe" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
for _ in 1 2 3; do
  timed startup_bare >/dev/null
  timed startup_vestrano >/dev/null
done
bare=() vestrano=()
for _ in $(seq "$runs"); do
  bare+=("$(timed startup_bare)")
  vestrano+=("$(timed startup_vestrano)")
done
wineserver -k
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
mb=$(median "${bare[@]}") mv=$(median "${vestrano[@]}")
echo "bare window:  ${bare[*]} ms"
echo "vestrano:     ${vestrano[*]} ms"
echo "medians of $runs alternating runs: bare window $mb ms, vestrano $mv ms," \
  "ratio $(awk "BEGIN { printf \"%.2f\", $mv / $mb }")"
