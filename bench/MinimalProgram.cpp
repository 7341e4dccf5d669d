// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The least a C++ program does: starts, joins its argument into a line with the C++ library's
// string, writes it and ends. Built with the flags of the programs, it shows what starting any of
// them costs (bench/cli-vs-xxd.sh).

#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    const std::string line = std::string(argc > 1 ? argv[1] : "") + '\n';
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() ? 0 : 1;
}
