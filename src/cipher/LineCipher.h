// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One line of text <-> one line of hexadecimal pairs:
//
//   text line ──EncodeLine(key, salt, cursor)──► "SS" + one pair per character
//   encoded   ──DecodeLine(key, cursor)────────► text line (or Error on a bad pair)
//
// Lines are 8-bit strings (Windows-1252); the key is 1 to 4 such characters, never empty.

#include "KeyCursor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vestrano {

/// Encodes one line under `key` and `salt`; an empty line gives an empty result and leaves
/// `cursor` where it was.
std::string EncodeLine(std::string_view line, std::string_view key, std::uint8_t salt,
                       KeyCursor& cursor);

/// Decodes one encoded line; throws Error("'$..' is not a valid integer value") at the
/// first pair that is not hexadecimal.
std::string DecodeLine(std::string_view line, std::string_view key, KeyCursor& cursor);

} // namespace vestrano
