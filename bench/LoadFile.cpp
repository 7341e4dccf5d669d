// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads one file into a SourceBuffer and says how much text it holds: the program that the memory
// and capacity checks of load-check.sh run under /usr/bin/time and strace.

#include "Error.h"
#include "SourceBuffer.h"

#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: load_file FILE\n";
        return 2;
    }
    try {
        vestrano::SourceBuffer buffer;
        buffer.load(argv[1]);
        std::cout << buffer.text().size() << " bytes of text, first line of "
                  << buffer.line(0).size() << " characters\n";
    } catch (const vestrano::Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
