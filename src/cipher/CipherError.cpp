/*
 * Builds the messages of the errors, with each factory returning its exception for the caller to
 * throw. Paths pass through displayPath and number text through fromWindows1252 first; no factory
 * adds the full stop, which withFullStop leaves to a separate call.
 */
#include "CipherError.h"

#include "Windows1252.h"

namespace vestrano {

std::string withFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message.push_back('.');
    return message;
}

std::string displayPath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(path, ignored);
    // With an error code, absolute() returns an empty path on failure instead of throwing; the
    // path as given is then shown.
    if (full.empty())
        full = path;
    const std::u8string text = full.make_preferred().u8string();
    // Copied unit by unit, as a u8string does not convert to std::string.
    return {text.begin(), text.end()};
}

CipherError CipherError::cannotOpenFile(const std::filesystem::path& path) {
    return CipherError(std::string("Cannot open file ").append(displayPath(path)));
}

CipherError CipherError::cannotCreateFile(const std::filesystem::path& path) {
    return CipherError(std::string("Cannot create file ").append(displayPath(path)));
}

CipherError CipherError::textExceedsCapacity() {
    return CipherError("Text exceeds memo capacity");
}

CipherError CipherError::streamReadError() {
    return CipherError("Stream read error");
}

CipherError CipherError::streamWriteError() {
    return CipherError("Stream write error");
}

CipherError CipherError::notAnInteger(std::string_view text) {
    return CipherError(
        std::string("'").append(fromWindows1252(text)).append("' is not a valid integer value"));
}

} // namespace vestrano
