// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HiddenName.h"

namespace vestrano {

namespace fs = std::filesystem;

// The folder is the text up to the last separator: on Windows it may begin "\\?\", "\\.\" or with
// a share, which the standard library's path takes apart wrongly.
fs::path hiddenNameBeside(const fs::path& target, unsigned number) {
#ifdef _WIN32
    constexpr wchar_t Separators[] = L"\\/";
#else
    constexpr char Separators[] = "/";
#endif
    const fs::path::string_type& whole = target.native();
    const std::size_t nameStart = whole.find_last_of(Separators) + 1; // 0 when there is none
    using View = std::basic_string_view<fs::path::value_type>;
    return whole.substr(0, nameStart) + hiddenFileName(View(whole).substr(nameStart), number);
}

} // namespace vestrano
