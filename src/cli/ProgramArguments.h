// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vestrano::cli {

/// The arguments after the program's name as UTF-8 text. On Windows they are taken as typed, in
/// UTF-16, since `argv` holds them in the ANSI code page, which loses what it cannot hold.
std::vector<std::string> programArguments(int argc, char* argv[]);

} // namespace vestrano::cli
