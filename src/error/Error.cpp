// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Error.h"

namespace vestrano {

std::string withFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message.push_back('.');
    return message;
}

Error Error::cannotOpenFile(std::string_view path) {
    return Error(std::string("Cannot open file ").append(path));
}

Error Error::cannotCreateFile(std::string_view path) {
    return Error(std::string("Cannot create file ").append(path));
}

Error Error::textExceedsCapacity() {
    return Error("Text exceeds memo capacity");
}

Error Error::streamReadError() {
    return Error("Stream read error");
}

Error Error::streamWriteError() {
    return Error("Stream write error");
}

Error Error::notAnInteger(std::string_view text) {
    return Error(std::string("'").append(text).append("' is not a valid integer value"));
}

} // namespace vestrano
