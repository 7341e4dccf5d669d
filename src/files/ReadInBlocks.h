// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vestrano {

/// Reads at most `size` bytes into `data` and returns how many, 0 at the end; throws on failure.
using ReadSome = std::function<std::size_t(char* data, std::size_t size)>;

/// Reads from `readSome` up to its end or `limit` bytes, whichever comes first, never asking for
/// more than `limit` bytes in all, into memory that grows with the text read: for a source whose
/// size is not known beforehand (a pipe, a terminal, a device).
std::string readInBlocks(const ReadSome& readSome, std::size_t limit);

/// Reads from `readSome` until what it has read holds a line end (CR or LF), or up to its end or
/// `limit` bytes: a first line that is there is never kept waiting for what follows it, as from a
/// pipe or a terminal still open. What was read with the line end is returned too.
std::string readFirstLine(const ReadSome& readSome, std::size_t limit);

} // namespace vestrano
