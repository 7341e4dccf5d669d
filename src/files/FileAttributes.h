// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace vestrano {

/// Gives the new file open as `fd` what the file at `from` has beside its content: on Linux its
/// owner, group, permissions, access control list and extended attributes; on Windows its
/// attributes and creation time. False when some of it cannot be given.
bool carryOverAttributes(int fd, const std::filesystem::path& from);

} // namespace vestrano
