// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vestrano {

/// The one error the core raises, for the cipher and for files alike; its message is the text the
/// user is shown.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// `path` as messages show it (displayPath).
    static Error cannotOpenFile(std::string_view path);
    static Error cannotCreateFile(std::string_view path);
    static Error textExceedsCapacity();
    static Error streamReadError();
    static Error streamWriteError();
    /// `text` is the converted text, "$" included, as UTF-8.
    static Error notAnInteger(std::string_view text);
};

/// The message as the error box shows it: with a full stop appended when its last character's
/// code is greater than that of "." (so "file.txt" gains one and "Fine." or "x " do not).
std::string withFullStop(std::string message);

} // namespace vestrano
