// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Paths: from the user's text, made absolute, shown, and with their symbolic links followed.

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

/// The file that a save to `path` writes: `path` made absolute, with every symbolic link in it
/// followed as the system follows them, or nothing where the system would refuse to: a loop, a
/// chain longer than the system follows, or a link another user left in a shared sticky folder.
/// What does not exist yet is kept as written, so a link to a file that does not exist leads to
/// that file.
std::optional<std::filesystem::path> followLinks(const std::filesystem::path& path);

} // namespace vestrano
