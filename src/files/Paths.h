// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Paths: from the user's text, made absolute, shown, and with their symbolic links followed.

#include "FileDescriptor.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vestrano {

/// The path named by UTF-8 `text` (on Linux, by its bytes as they are).
std::filesystem::path pathFromUtf8(std::string_view text);

/// `path` made absolute as the system does it (on Windows also "z:name", "\\?\", "\\.\" and
/// UNC paths), or `path` itself where it cannot be.
std::filesystem::path absolutePath(const std::filesystem::path& path);

/// The path as UTF-8 text, absolute, in the platform's own spelling: as messages name it.
std::string displayPath(const std::filesystem::path& path);

/// The file that a save writes, as the system reaches it: on Linux through its folder, held open
/// in `folder` for as long as this lives, so that `path` is short however long the folder's own
/// path is (it names the folder through /proc/self/fd where the system has it). On Windows `path`
/// is the absolute path and `folder` holds nothing.
struct FollowedPath {
    std::filesystem::path path;
    Descriptor folder;
};

/// The file that a save to `path` writes: `path` with every symbolic link in it followed as the
/// system follows them, or nothing where the system would refuse to: a loop, a chain longer than
/// the system follows, a part before the last that is missing or no folder (`missing/../name`,
/// `file/../name`), or a link or a file another user left in a shared sticky folder. What does
/// not exist yet is kept as written, so a link to a file that does not exist leads to that file.
std::optional<FollowedPath> followLinks(const std::filesystem::path& path);

} // namespace vestrano
