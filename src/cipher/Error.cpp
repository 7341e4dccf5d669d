// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Error.h"

#include "FileSystem.h"
#include "Windows1252.h"

namespace vestrano {

std::string withFullStop(std::string message) {
    // Unsigned, so that a UTF-8 byte above 127 counts as greater than "." (46) where char is
    // signed: a message ending in "é" (last byte 0xA9, 169) gains its full stop.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message.push_back('.');
    return message;
}

std::string displayPath(const std::filesystem::path& path) {
    std::filesystem::path full = absolutePath(path);
    const std::u8string text = full.make_preferred().u8string();
    return {text.begin(), text.end()};
}

Error Error::cannotOpenFile(const std::filesystem::path& path) {
    return Error(std::string("Cannot open file ").append(displayPath(path)));
}

Error Error::cannotCreateFile(const std::filesystem::path& path) {
    return Error(std::string("Cannot create file ").append(displayPath(path)));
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
    return Error(
        std::string("'").append(fromWindows1252(text)).append("' is not a valid integer value"));
}

} // namespace vestrano
