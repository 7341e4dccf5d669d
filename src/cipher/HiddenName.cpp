// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HiddenName.h"

#include <algorithm>
#include <string>

namespace vestrano {

namespace fs = std::filesystem;

// A hidden name beside `target`, ".NAME.NUMBER.tmp", with NAME cut short where needed (never
// inside a character) so that the whole stays within the 255 characters a name may have. The
// folder is the text up to the last separator: on Windows it may begin "\\?\", "\\.\" or with a
// share, which the standard library's path takes apart wrongly.
fs::path hiddenNameBeside(const fs::path& target, unsigned number) {
    constexpr std::size_t NameMax = 255;
    std::string suffix(1, '.');
    suffix.append(std::to_string(number)).append(".tmp");

#ifdef _WIN32
    constexpr wchar_t Separators[] = L"\\/";
#else
    constexpr char Separators[] = "/";
#endif
    const fs::path::string_type& whole = target.native();
    const std::size_t nameStart = whole.find_last_of(Separators) + 1; // 0 when there is none
    const fs::path::string_type name = whole.substr(nameStart);
    std::size_t kept = std::min(name.size(), NameMax - 1 - suffix.size());
    const auto insideCharacter = [](auto unit) {
        if constexpr (sizeof unit == 1)
            return (static_cast<unsigned char>(unit) & 0xC0) == 0x80; // a UTF-8 continuation
        else
            return unit >= 0xDC00 && unit <= 0xDFFF; // the second half of a UTF-16 pair
    };
    while (kept > 0 && kept < name.size() && insideCharacter(name[kept]))
        --kept;
    fs::path::string_type hidden = whole.substr(0, nameStart);
    hidden.append(1, '.').append(name, 0, kept).append(fs::path(suffix).native());
    return hidden;
}

} // namespace vestrano
