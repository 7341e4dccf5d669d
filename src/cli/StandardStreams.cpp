// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input and output, and the file size limit.
#include "StandardStreams.h"

#include "Error.h"
#include "RetryOnInterrupt.h"
#include "Windows1252.h"

#include <algorithm>
#include <csignal>

#ifdef _WIN32
#include "WindowsApi.h"

#include <climits>
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vestrano::cli {

void useBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::size_t readSomeStandardInput(char* data, std::size_t size) {
#ifdef _WIN32
    const int count =
        _read(_fileno(stdin), data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
#else
    const ssize_t count = retryOnInterrupt([&] { return read(STDIN_FILENO, data, size); });
#endif
    if (count < 0)
        throw Error::streamReadError();
    return static_cast<std::size_t>(count);
}

#ifdef _WIN32
namespace {

// The console that `stream` writes to; nothing when it goes to a file, a pipe or a device.
HANDLE consoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Writes UTF-8 `text` to `console` as Unicode; false when the console did not take all of it.
bool writeConsole(HANDLE console, std::string_view text) {
    const std::wstring wide = toUtf16(text);
    for (std::size_t at = 0; at < wide.size();) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 16384));
        if (!WriteConsoleW(console, wide.data() + at, chunk, &written, nullptr) || written == 0)
            return false;
        at += written;
    }
    return true;
}

} // namespace
#endif

void writeText(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
    if (const HANDLE console = consoleOf(stream)) {
        std::fflush(stream);
        writeConsole(console, text);
        return;
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

void writeStandardOutput(std::string_view bytes) {
#ifdef _WIN32
    // A console shows bytes in its own code page (437, 850), which is not Windows-1252: there
    // the text goes as the characters it holds, read as UTF-8 when it is that already.
    if (const HANDLE console = consoleOf(stdout)) {
        std::fflush(stdout);
        if (!writeConsole(console, isUtf8(bytes) ? std::string(bytes) : fromWindows1252(bytes)))
            throw Error::streamWriteError();
        return;
    }
#endif
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw Error::streamWriteError();
}

void flushStandardOutput() {
    if (std::fflush(stdout))
        throw Error::streamWriteError();
}

bool standardInputIsTerminal() {
#ifdef _WIN32
    // _isatty would say yes to any character device, NUL among them.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
    return isatty(STDIN_FILENO) == 1;
#endif
}

void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace vestrano::cli
