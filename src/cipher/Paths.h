// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace vestrano {

/// The file that a save to `path` writes: `path` made absolute, with every symbolic link in it
/// followed as the system follows them, or nothing where the system would refuse to: a loop, a
/// chain longer than the system follows, or a link another user left in a shared sticky folder.
/// What does not exist yet is kept as written, so a link to a file that does not exist leads to
/// that file.
std::optional<std::filesystem::path> followLinks(const std::filesystem::path& path);

} // namespace vestrano
