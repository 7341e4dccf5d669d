// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saving: a file's content replaced as one step, or a device written as it is.

#include <filesystem>
#include <string_view>

namespace vestrano {

/// Replaces the content of the file at `path` with `contents` so that the file holds either its
/// old content or all of the new one, never a mix. The new content goes to a fresh file in the
/// same folder that takes the old one's place only once fully written and synced. The path is
/// walked as the system walks it: symbolic links are followed, so a link stays a link and the
/// file it points to is replaced; a loop, a chain longer than the system follows, a part before
/// the last that is missing or no folder, or a link or file another user left in a shared sticky
/// folder (such as /tmp) is refused. The file keeps its owner, group, permissions, access control
/// list and extended attributes (on Windows what ReplaceFileW keeps: its security descriptor,
/// attributes and creation time), or gets those of a newly created file. Throws "Cannot create
/// file %s" or "Stream write error", leaving the old file as it was and no other file behind.
/// The exceptions are overwritten in place: a file with several names (hard links), which all
/// show the new content; a file whose owner, group, access control list or extended attributes a
/// new file cannot be given; a file the user may write in a folder that refuses new files; and a
/// file that cannot be replaced by another (a single file mounted in its place). The room for the
/// new content is reserved first, so a full disk or the file size limit leaves those as they were
/// too; only a failure of the device part-way, or a file system that cannot reserve room, leaves
/// one part-written.
void replaceFile(const std::filesystem::path& path, std::string_view contents);

/// Whether `path`, its links followed, is a character device or a FIFO (such as /dev/null, a
/// terminal or a pipe): these take what is written to them, but cannot be replaced.
bool isDeviceOrFifo(const std::filesystem::path& path);

/// Writes `contents` to the character device or FIFO at `path` as it is, as cp and tee do;
/// throws "Cannot create file %s" or "Stream write error".
void writeToDevice(const std::filesystem::path& path, std::string_view contents);

} // namespace vestrano
