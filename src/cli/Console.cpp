// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace vestrano::cli {

namespace {

// Turns the terminal's echo off for its lifetime.
class EchoOff {
public:
    EchoOff() {
#ifdef _WIN32
        m_console = GetStdHandle(STD_INPUT_HANDLE);
        m_active = GetConsoleMode(m_console, &m_saved) &&
                   SetConsoleMode(m_console, m_saved & ~ENABLE_ECHO_INPUT);
#else
        m_active = tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (m_active) {
            termios silent = m_saved;
            silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent) == 0;
        }
#endif
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    ~EchoOff() {
        if (!m_active)
            return;
#ifdef _WIN32
        SetConsoleMode(m_console, m_saved);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
#endif
    }

private:
    bool m_active = false;
#ifdef _WIN32
    HANDLE m_console;
    DWORD m_saved = 0;
#else
    termios m_saved{};
#endif
};

} // namespace

void useBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

bool standardInputIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdin));
#else
    return isatty(STDIN_FILENO);
#endif
}

std::string readHiddenLine(std::string_view prompt) {
    std::cerr << prompt << std::flush;
    std::string line;
    {
        EchoOff echoOff;
        std::getline(std::cin, line);
    }
    std::cerr << '\n';
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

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
