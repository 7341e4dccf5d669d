// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cipher works on Windows-1252 bytes, the code page the encoded files were made under; the key
// is typed as Unicode text, a text to encode may come as UTF-8 or UTF-16, and a decoded text is
// saved as the user's system writes text. Both front ends convert through these functions.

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

/// How a text to encode is read and a decoded text written.
enum class TextEncoding {
    /// Read: UTF-16 and UTF-8 converted to Windows-1252, anything else taken as Windows-1252 bytes;
    /// written: as systemText() gives it.
    System,
    /// Windows-1252 bytes as they are, both ways (a UTF-16 text is still converted on reading).
    Bytes,
};

/// Converts UTF-16 text in byte `order`, its byte-order mark left out, to Windows-1252, up to its
/// first character 0; throws Error when the text is not valid UTF-16 or holds a character the
/// code page cannot hold, naming that character and its line.
std::string utf16ToWindows1252(std::string_view bytes, std::endian order);

/// Converts a text that is valid UTF-8 (isUtf8) to Windows-1252; throws Error naming the first
/// character the code page cannot hold and its line.
std::string utf8TextToWindows1252(std::string_view utf8);

/// Converts UTF-16 text in byte `order`, its byte-order mark left out, to UTF-8, whole; throws
/// Error when it is not valid UTF-16.
std::string utf16ToUtf8(std::string_view bytes, std::endian order);

/// Whether `text` is valid UTF-8, as toWindows1252 reads it.
bool isUtf8(std::string_view text);

/// Converts Windows-1252 bytes to UTF-8 text.
std::string fromWindows1252(std::string_view bytes);

/// Windows-1252 `bytes` as a saved text holds them, in the encoding the system's editors read: on
/// Linux UTF-8, each character converted, unless the bytes already are valid UTF-8 (as a text
/// encoded from UTF-8 bytes decodes); on Windows the bytes as they are.
std::string systemText(std::string bytes);

} // namespace vestrano
