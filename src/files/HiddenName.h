// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vestrano {

/// The hidden name for a file named `name` (without its folder): ".NAME.NUMBER.tmp", with NAME
/// cut short where needed, never inside a character, so that the whole stays within the 255 units
/// a name may have. `Char` says the units and their encoding: bytes of UTF-8 (Linux) or units of
/// UTF-16 (Windows).
template <typename Char>
std::basic_string<Char> hiddenFileName(std::basic_string_view<Char> name, unsigned number) {
    constexpr std::size_t NameMax = 255;
    const std::string digits = std::to_string(number);
    std::basic_string<Char> suffix(1, Char('.'));
    suffix.append(digits.begin(), digits.end());
    for (const char unit : std::string_view(".tmp"))
        suffix.push_back(Char(unit));

    const auto insideCharacter = [](Char unit) {
        if constexpr (sizeof(Char) == 1)
            return (static_cast<unsigned char>(unit) & 0xC0) == 0x80; // a UTF-8 continuation
        else
            return unit >= 0xDC00 && unit <= 0xDFFF; // the second half of a UTF-16 pair
    };
    std::size_t kept = std::min(name.size(), NameMax - 1 - suffix.size());
    while (kept > 0 && kept < name.size() && insideCharacter(name[kept]))
        --kept;
    std::basic_string<Char> hidden(1, Char('.'));
    return hidden.append(name.substr(0, kept)).append(suffix);
}

/// The hidden name beside `target`: its folder, then hiddenFileName of its name.
std::filesystem::path hiddenNameBeside(const std::filesystem::path& target, unsigned number);

} // namespace vestrano
