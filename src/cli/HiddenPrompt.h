// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vestrano::cli {

/// Shows `prompt` on the controlling terminal (the console on Windows) and reads one line from it
/// without echoing it, as UTF-8 text; nothing when the process has no terminal. The terminal is
/// restored however the prompt ends: a signal that ends the process (Ctrl-C) is raised again once
/// the terminal is restored, and after a stop (Ctrl-Z) the prompt starts again, without echo.
std::optional<std::string> readHiddenLine(std::string_view prompt);

} // namespace vestrano::cli
