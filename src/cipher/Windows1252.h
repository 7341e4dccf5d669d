// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The key is typed as Unicode text but enters the cipher as Windows-1252 bytes, the code page the
// encoded files were made under. Both front ends convert through these functions.

#include <bit>
#include <optional>
#include <string>
#include <string_view>

namespace vestrano {

/// The Windows-1252 byte for `codePoint`, or nothing when the code page cannot hold it.
std::optional<unsigned char> windows1252Byte(char32_t codePoint);

/// Converts UTF-8 text to Windows-1252; throws Error when the text is not valid UTF-8 or
/// holds a character the code page cannot hold. Nothing is ever replaced silently.
std::string toWindows1252(std::string_view utf8);

/// The byte order that a UTF-16 byte-order mark at the start of `text` gives (as Notepad saves
/// "Unicode"), or nothing when it starts with none.
std::optional<std::endian> utf16ByteOrder(std::string_view text);

/// Converts UTF-16 text in byte `order`, its byte-order mark left out, to Windows-1252, up to its
/// first character 0; throws Error when the text is not valid UTF-16 or holds a character the
/// code page cannot hold.
std::string utf16ToWindows1252(std::string_view bytes, std::endian order);

/// Converts UTF-16 text in byte `order`, its byte-order mark left out, to UTF-8, whole; throws
/// Error when it is not valid UTF-16.
std::string utf16ToUtf8(std::string_view bytes, std::endian order);

/// Whether `text` is valid UTF-8, as toWindows1252 reads it.
bool isUtf8(std::string_view text);

/// Converts Windows-1252 bytes to UTF-8 text.
std::string fromWindows1252(std::string_view bytes);

} // namespace vestrano
