// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vestrano::cli {

/// A command line that cannot be carried out as written; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A key that cannot be used: missing, too long, or with a character the code page cannot hold.
class KeyError : public UsageError {
public:
    using UsageError::UsageError;
};

/// "-" as INPUT, OUTPUT or key file: standard input or output.
inline constexpr char StandardStream[] = "-";

struct CommandLine {
    enum class Action { Encode, Decode, Help, Version };

    Action action = Action::Help;
    std::optional<std::uint8_t> salt;
    std::optional<std::string> keyFile;
    /// INPUT read and OUTPUT written as the Windows-1252 bytes they are, unconverted.
    bool bytes = false;
    std::string input;
    std::string output;

    /// Reads the arguments after the program's name; throws UsageError.
    static CommandLine parse(const std::vector<std::string>& arguments);
};

/// The text `--help` prints.
std::string usageText();

} // namespace vestrano::cli
