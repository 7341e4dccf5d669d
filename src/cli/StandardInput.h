// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace vestrano::cli {

/// Reads standard input up to its end or `limit` bytes, whichever comes first, in memory that
/// grows with what was read; throws "Stream read error".
std::string readStandardInput(std::size_t limit);

} // namespace vestrano::cli
