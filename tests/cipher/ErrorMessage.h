#pragma once

#include "CipherError.h"

#include <string>

/// The message of the CipherError that `action` throws, or "(no error)".
template <typename Action> std::string errorMessageOf(Action action) {
    try {
        action();
    } catch (const vestrano::CipherError& error) {
        return error.what();
    }
    return "(no error)";
}
