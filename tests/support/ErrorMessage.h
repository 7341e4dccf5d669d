// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

#include <string>

/// The message of the Error that `action` throws, or "(no error)".
template <typename Action> std::string errorMessageOf(Action action) {
    try {
        action();
    } catch (const vestrano::Error& error) {
        return error.what();
    }
    return "(no error)";
}
