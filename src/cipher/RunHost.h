// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vestrano {

/// The missing-key warning's text, as every front end shows it.
inline constexpr char MissingKeyWarning[] = "Attenzione ! inserire la chiave";

/// What a run needs of the front end that drives it: the window, the terminal, or a test.
class RunHost {
public:
    virtual ~RunHost() = default;

    /// The key as typed, as Windows-1252 bytes, untrimmed.
    virtual std::string key() = 0;
    /// Tells the user that the key is blank; the run then does nothing else.
    virtual void warnMissingKey() = 0;

    virtual void setGaugeRange(int minimum, int maximum) = 0;
    virtual void setGaugeProgress(int progress) = 0;

    /// Tells the user, before anything is saved, what the result leaves out of the text that was
    /// opened (`leftOut`, as leftOutBy gives it); false when the user would rather not save it.
    /// Asked only when something is left out.
    virtual bool acceptLeftOut(const std::string& leftOut) = 0;

    /// Asks where to save the result; nothing when the user declines.
    virtual std::optional<std::filesystem::path> chooseSaveFile() = 0;

    /// Enables or disables the encode and decode commands.
    virtual void setCommandsEnabled(bool enabled) = 0;
};

} // namespace vestrano
