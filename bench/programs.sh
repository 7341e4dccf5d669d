# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts in bench/. `use_programs BUILD_DIR NAME...` reads where the build in
# BUILD_DIR put its programs (bench-programs.sh, which CMake writes there) and checks that each
# NAME (line_cipher_bench, vestrano_cli, startup_bare, ...) is built; each NAME then holds the
# program's absolute path.
# VESTRANO_BENCH_QUICK=1 makes every script run once on a small input: a check that the scripts
# still work, whose figures mean nothing.

use_programs() {
    local build=$1 list=$1/bench-programs.sh name
    shift
    if [[ ! -f "$list" ]]; then
        echo "${0##*/}: $build is not a build with the benchmarks; configure it as bench/README.md" \
            "says (-DVESTRANO_BUILD_BENCHMARKS=ON)" >&2
        exit 2
    fi
    # shellcheck source=/dev/null
    source "$list"
    for name in "$@"; do
        if [[ -z "${!name:-}" ]]; then
            echo "${0##*/}: $build does not build $name (configured with -DVESTRANO_BUILD_UI=OFF?)" >&2
            exit 2
        fi
        if [[ ! -x "${!name}" ]]; then
            echo "${0##*/}: ${!name} is not built yet; run: cmake --build $build" >&2
            exit 2
        fi
    done
}

quick() { [[ "${VESTRANO_BENCH_QUICK:-0}" == 1 ]]; }
