// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The terminal calls that differ between platforms.

#include <cstddef>
#include <string>
#include <string_view>

namespace vestrano::cli {

/// Switches standard input and output to binary, so that bytes pass unchanged.
void useBinaryStandardStreams();

bool standardInputIsTerminal();

/// Shows `prompt` on standard error and reads one line from the terminal without echoing it.
std::string readHiddenLine(std::string_view prompt);

} // namespace vestrano::cli
