// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyRules.h"

#include "Error.h"
#include "Windows1252.h"

#include <type_traits>

namespace vestrano {

namespace {

// Bytes 0x80 to 0x9F are printable characters in Windows-1252 but for the five it leaves
// undefined, which stand for the control characters of the same value: exactly those bytes are
// their own code points' bytes.
bool standsForControlCharacter(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return windows1252Byte(byte) == byte;
    return isKeyControlCharacter(byte);
}

// The control characters of a key in Windows-1252 are their own bytes, so either kind of key
// names its control character by the code it holds.
template <typename Characters, typename IsControl>
std::optional<KeyFault> firstFault(Characters key, IsControl isControl) {
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto code = static_cast<char32_t>(
            static_cast<std::make_unsigned_t<typename Characters::value_type>>(key[i]));
        if (isControl(code))
            return KeyFault{KeyFault::Kind::ControlCharacter, i, code};
    }
    if (key.size() > MaxKeyLength)
        return KeyFault{KeyFault::Kind::TooLong};
    return std::nullopt;
}

} // namespace

bool isKeyControlCharacter(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

std::optional<KeyFault> findKeyFault(std::u32string_view key) {
    return firstFault(key, isKeyControlCharacter);
}

std::optional<KeyFault> findKeyFault(std::string_view key) {
    return firstFault(key, [](char32_t byte) {
        return standsForControlCharacter(static_cast<unsigned char>(byte));
    });
}

std::string keyFaultMessage(const KeyFault& fault) {
    if (fault.kind == KeyFault::Kind::ControlCharacter)
        return "Un a capo o un carattere di controllo non può far parte della chiave";
    return "La chiave ha al massimo " + std::to_string(MaxKeyLength) + " caratteri";
}

void checkKey(std::string_view key) {
    if (const auto fault = findKeyFault(key))
        throw Error(keyFaultMessage(*fault));
}

} // namespace vestrano
