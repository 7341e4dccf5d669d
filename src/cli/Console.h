// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The terminal calls that differ between platforms.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vestrano::cli {

/// Switches standard input and output to binary, so that bytes pass unchanged.
void useBinaryStandardStreams();

bool standardInputIsTerminal();

/// Shows `prompt` on standard error and reads one line from the terminal without echoing it.
std::string readHiddenLine(std::string_view prompt);

/// The arguments after the program's name as UTF-8 text. On Windows they are taken as typed, in
/// UTF-16, since `argv` holds them in the ANSI code page, which loses what it cannot hold.
std::vector<std::string> programArguments(int argc, char* argv[]);

} // namespace vestrano::cli
