// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include "CommandLine.h"
#include "Error.h"
#include "FileSystem.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>

#ifdef _WIN32
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <tuple>
#include <windows.h>

#include <shellapi.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace vestrano::cli {

namespace {

// Enough for any key; what is typed beyond it is read and dropped.
constexpr std::size_t MaxTypedLength = 1024;

#ifdef _WIN32

// The console's input mode as it was before the prompt, put back by the handler of Ctrl-C and
// Ctrl-Break too: the mode belongs to the console, which outlives this process.
HANDLE promptConsole = INVALID_HANDLE_VALUE;
DWORD promptSavedMode = 0;

BOOL WINAPI restoreConsoleMode(DWORD) {
    SetConsoleMode(promptConsole, promptSavedMode);
    return FALSE; // on to the default handler, which ends the process
}

class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid())
            CloseHandle(m_handle);
    }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

std::string toUtf8(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring toUtf16(std::string_view text) {
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The volume and file index of an open file, its identity.
std::optional<std::tuple<DWORD, DWORD, DWORD>> fileIdentity(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information;
    if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &information))
        return std::nullopt;
    return std::tuple(information.dwVolumeSerialNumber, information.nFileIndexHigh,
                      information.nFileIndexLow);
}

std::optional<std::tuple<DWORD, DWORD, DWORD>> fileIdentity(const std::string& name) {
    if (name == StandardStream)
        return fileIdentity(GetStdHandle(STD_INPUT_HANDLE));
    const Handle file(CreateFileW(pathFromUtf8(name).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return fileIdentity(file.get());
}

#else

// The first signal caught while the prompt waits, and whether a change of the terminal was
// stopped because the process runs in the background.
volatile std::sig_atomic_t caughtSignal = 0;
volatile std::sig_atomic_t backgroundStop = 0;

void noteSignal(int number) {
    if (number == SIGTTOU)
        backgroundStop = 1;
    if (caughtSignal == 0)
        caughtSignal = number;
}

// What ends the process (from the keyboard, a closed terminal or another process) or stops it
// while the prompt waits, and SIGCONT, which resumes it after any stop.
constexpr int PromptSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                 SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT};

// Catches the prompt's signals for its lifetime, except those the process ignores, so that the
// read or the terminal change they interrupt returns (no SA_RESTART) and the terminal can be put
// back before they take effect.
class SignalCatcher {
public:
    SignalCatcher() {
        caughtSignal = 0;
        backgroundStop = 0;
        struct sigaction catching {};
        catching.sa_handler = noteSignal;
        sigemptyset(&catching.sa_mask);
        for (std::size_t i = 0; i < std::size(PromptSignals); ++i) {
            sigaction(PromptSignals[i], &catching, &m_previous[i]);
            if (m_previous[i].sa_handler == SIG_IGN)
                sigaction(PromptSignals[i], &m_previous[i], nullptr);
        }
    }
    SignalCatcher(const SignalCatcher&) = delete;
    SignalCatcher& operator=(const SignalCatcher&) = delete;
    ~SignalCatcher() {
        for (std::size_t i = 0; i < std::size(PromptSignals); ++i)
            sigaction(PromptSignals[i], &m_previous[i], nullptr);
    }

private:
    struct sigaction m_previous[std::size(PromptSignals)];
};

// Turns the terminal's echo off for its lifetime. Both changes discard what was typed ahead, so
// that nothing typed at the prompt is left for the shell.
class EchoOff {
public:
    explicit EchoOff(int terminal)
        : m_terminal(terminal) {
        if (tcgetattr(terminal, &m_saved) != 0)
            return;
        termios silent = m_saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        m_active = set(silent);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    ~EchoOff() {
        if (m_active)
            set(m_saved);
    }

    bool active() const { return m_active; }

private:
    bool set(const termios& attributes) {
        while (tcsetattr(m_terminal, TCSAFLUSH, &attributes) != 0)
            if (errno != EINTR || backgroundStop)
                return false;
        return true;
    }

    int m_terminal;
    termios m_saved{};
    bool m_active = false;
};

void writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(file, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

// Reads up to a line end, the end of input or a caught signal.
std::string readLine(int terminal) {
    std::string line;
    char byte;
    while (caughtSignal == 0) {
        const ssize_t count = read(terminal, &byte, 1);
        if (count == 1) {
            if (byte == '\n' || byte == '\r')
                break;
            if (line.size() < MaxTypedLength)
                line.push_back(byte);
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    return line;
}

#endif

} // namespace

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
    ssize_t count;
    while ((count = read(STDIN_FILENO, data, size)) < 0 && errno == EINTR) {
    }
#endif
    if (count < 0)
        throw Error::streamReadError();
    return static_cast<std::size_t>(count);
}

void writeText(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
        std::fflush(stream);
        const std::wstring wide = toUtf16(text);
        for (std::size_t at = 0; at < wide.size();) {
            DWORD written = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 16384));
            if (!WriteConsoleW(console, wide.data() + at, chunk, &written, nullptr) || written == 0)
                return;
            at += written;
        }
        return;
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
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

#ifdef _WIN32

std::optional<std::string> readHiddenLine(std::string_view prompt) {
    // The console itself, whatever standard input and output are.
    const Handle input(openConsole(L"CONIN$"));
    const Handle output(openConsole(L"CONOUT$"));
    DWORD mode = 0;
    if (!input.valid() || !output.valid() || !GetConsoleMode(input.get(), &mode))
        return std::nullopt;

    promptConsole = input.get();
    promptSavedMode = mode;
    SetConsoleCtrlHandler(restoreConsoleMode, TRUE);
    SetConsoleMode(input.get(),
                   (mode | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~ENABLE_ECHO_INPUT);
    DWORD written = 0;
    WriteFile(output.get(), prompt.data(), static_cast<DWORD>(prompt.size()), &written, nullptr);

    std::wstring line;
    wchar_t chunk[256];
    DWORD count = 0;
    bool ended = false;
    while (
        !ended &&
        ReadConsoleW(input.get(), chunk, static_cast<DWORD>(std::size(chunk)), &count, nullptr) &&
        count > 0) {
        const std::wstring_view part(chunk, count);
        ended = part.find_first_of(L"\r\n") != std::wstring_view::npos;
        if (line.size() < MaxTypedLength)
            line += part;
    }

    SetConsoleMode(input.get(), mode);
    SetConsoleCtrlHandler(restoreConsoleMode, FALSE);
    WriteFile(output.get(), "\r\n", 2, &written, nullptr);
    line.resize(std::min(line.size(), line.find_first_of(L"\r\n")));
    return toUtf8(line);
}

bool sameFile(const std::string& first, const std::string& second) {
    if (first == second)
        return true;
    const auto identity = fileIdentity(first);
    return identity && identity == fileIdentity(second);
}

#else

std::optional<std::string> readHiddenLine(std::string_view prompt) {
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
        return std::nullopt;
    const struct Closer {
        int file;
        ~Closer() { close(file); }
    } closer{terminal};

    for (;;) {
        std::string line;
        bool prompted = false;
        int signal = 0;
        {
            const SignalCatcher catcher;
            const EchoOff echoOff(terminal);
            if (caughtSignal == 0) {
                writeAll(terminal, prompt);
                prompted = true;
                line = readLine(terminal);
            }
            signal = caughtSignal;
            // The terminal is put back here, before the signals' own handling.
        }
        if (prompted)
            writeAll(terminal, "\n");
        if (signal == 0)
            return line;
        // A signal that ends the process now ends it, with the usual status; one that stops it
        // stops it. After a stop, the prompt starts again with echo off.
        if (signal != SIGCONT)
            std::raise(signal);
    }
}

bool sameFile(const std::string& first, const std::string& second) {
    if (first == second)
        return true;
    const auto identify = [](const std::string& name, struct stat& information) {
        return (name == StandardStream ? fstat(STDIN_FILENO, &information)
                                       : stat(name.c_str(), &information)) == 0;
    };
    struct stat one, other;
    return identify(first, one) && identify(second, other) && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

#endif

std::vector<std::string> programArguments(int argc, char* argv[]) {
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i) {
            const int size =
                WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
            std::string& argument = arguments.emplace_back(std::max(size, 1), '\0');
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
            argument.pop_back(); // the terminating null
        }
        LocalFree(wide);
        return arguments;
    }
#endif
    return {argv + 1, argv + argc};
}

} // namespace vestrano::cli
