// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vestrano {

/// The one error the core raises, for the cipher and for files alike; its message is the text the
/// user is shown.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static Error cannotOpenFile(const std::filesystem::path& path);
    static Error cannotCreateFile(const std::filesystem::path& path);
    static Error textExceedsCapacity();
    static Error streamReadError();
    static Error streamWriteError();
    /// `text` is the converted text, "$" included, as Windows-1252 bytes.
    static Error notAnInteger(std::string_view text);
};

/// The message as the error box shows it: with a full stop appended when its last character's
/// code is greater than that of "." (so "file.txt" gains one and "Fine." or "x " do not).
std::string withFullStop(std::string message);

/// The path as UTF-8 text, absolute, in the platform's own spelling.
std::string displayPath(const std::filesystem::path& path);

} // namespace vestrano
