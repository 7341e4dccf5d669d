// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt that reads a key from the terminal without showing it.
#include "HiddenPrompt.h"

#include <algorithm>
#include <iterator>

#ifdef _WIN32
#include "WindowsApi.h"
#else
#include "RetryOnInterrupt.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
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

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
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
        const ssize_t count =
            retryOnInterrupt([&] { return write(file, bytes.data(), bytes.size()); });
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

#endif

} // namespace vestrano::cli
