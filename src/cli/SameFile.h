// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vestrano::cli {

/// Whether the two file arguments name one file: the same text, or the same device and file
/// number ("-" is standard input).
bool sameFile(const std::string& first, const std::string& second);

/// Whether standard output is a file on disk that the file argument `name` names ("-" is standard
/// input): writing the result there would write over it. A terminal or a pipe never is.
bool standardOutputIs(const std::string& name);

} // namespace vestrano::cli
