// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace vestrano {

/// A hidden name beside `target`, ".NAME.NUMBER.tmp", with NAME cut short where needed (never
/// inside a character) so that the whole stays within the 255 units a name may have (bytes of
/// UTF-8 on Linux, UTF-16 units on Windows).
std::filesystem::path hiddenNameBeside(const std::filesystem::path& target, unsigned number);

} // namespace vestrano
