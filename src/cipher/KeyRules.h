// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What makes a key, in one place for the key box, the runs and the companion: at most four
// characters, none of them a control character. (Each must also have a Windows-1252 byte, which
// the conversion to the code page checks.)

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vestrano {

/// The longest key, in characters.
inline constexpr std::size_t MaxKeyLength = 4;

/// Whether `codePoint` is a control character, which no key may hold: the codes below 32, DEL and
/// the codes 0x80 to 0x9F (among them the five that Windows-1252 leaves undefined and that stand
/// for themselves). The companion reads a key up to its line end, and no one can see the others.
bool isKeyControlCharacter(char32_t codePoint);

/// The first rule a key breaks: a control character (the first one) comes before the length.
struct KeyFault {
    enum class Kind { ControlCharacter, TooLong };
    Kind kind;
    std::size_t position = 0; ///< of the control character, counted from 0
    char32_t character = 0;   ///< the control character
};

/// The fault of a key given as characters (code points), or nothing when it is a key.
std::optional<KeyFault> findKeyFault(std::u32string_view key);
/// The fault of a key given as Windows-1252 bytes, as the runs take it.
std::optional<KeyFault> findKeyFault(std::string_view key);

/// What the key box says of `fault`, without a full stop.
std::string keyFaultMessage(const KeyFault& fault);

/// Throws Error with the key box's message when the Windows-1252 key breaks a rule.
void checkKey(std::string_view key);

} // namespace vestrano
