// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few file calls that differ between platforms. Everything else in the core is portable C++.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vestrano {

/// The path named by UTF-8 `text` (on Linux, by its bytes as they are).
std::filesystem::path pathFromUtf8(std::string_view text);

/// `path` made absolute as the system does it (on Windows also "z:name", "\\?\", "\\.\" and
/// UNC paths), or `path` itself where it cannot be.
std::filesystem::path absolutePath(const std::filesystem::path& path);

/// Reads the file from its start up to its end or `limit` bytes, whichever comes first; throws
/// "Cannot open file %s" or "Stream read error".
std::string readFileHead(const std::filesystem::path& path, std::size_t limit);

/// Reads the file from its start up to its first line end (CR or LF), its end or `limit` bytes,
/// as readFirstLine does; throws "Cannot open file %s" or "Stream read error".
std::string readFileFirstLine(const std::filesystem::path& path, std::size_t limit);

/// Replaces the content of the file at `path` with `contents` so that the file holds either its
/// old content or all of the new one, never a mix. The new content goes to a fresh file in the
/// same folder that takes the old one's place only once fully written and synced. Symbolic links
/// are followed as the system follows them, so a link stays a link and the file it points to is
/// replaced; a loop, a chain longer than the system follows, or a link another user left in a
/// shared sticky folder (such as /tmp) is refused. The file keeps its owner, group, permissions,
/// access control list and extended attributes (on Windows what ReplaceFileW keeps: its security
/// descriptor, attributes and creation time), or gets those of a newly created file. Throws
/// "Cannot create file %s" or "Stream write error", leaving the old file as it was and no other
/// file behind. The exceptions are overwritten in place, where a write that fails leaves the file
/// part-written: a file with several names (hard links), which all show the new content; a file
/// whose owner, group, access control list or extended attributes a new file cannot be given;
/// and a file the user may write in a folder that refuses new files.
void replaceFile(const std::filesystem::path& path, std::string_view contents);

/// Whether `path`, its links followed, is a character device or a FIFO (such as /dev/null, a
/// terminal or a pipe): these take what is written to them, but cannot be replaced.
bool isDeviceOrFifo(const std::filesystem::path& path);

/// Writes `contents` to the character device or FIFO at `path` as it is, as cp and tee do;
/// throws "Cannot create file %s" or "Stream write error".
void writeToDevice(const std::filesystem::path& path, std::string_view contents);

} // namespace vestrano
