// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a file whole, or its first line, up to a limit.

#include <cstddef>
#include <filesystem>
#include <string>

namespace vestrano {

/// Reads the file from its start up to its end or `limit` bytes, whichever comes first; throws
/// "Cannot open file %s" or "Stream read error".
std::string readFileHead(const std::filesystem::path& path, std::size_t limit);

/// Reads the file from its start up to its first line end (CR or LF), its end or `limit` bytes,
/// as readFirstLine does; throws "Cannot open file %s" or "Stream read error".
std::string readFileFirstLine(const std::filesystem::path& path, std::size_t limit);

} // namespace vestrano
