// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The terminal and process calls that differ between platforms.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestrano::cli {

/// Switches standard input and output to binary, so that bytes pass unchanged.
void useBinaryStandardStreams();

/// Reads at most `size` bytes of standard input into `data`, bypassing the C library's buffer, so
/// that nothing beyond them is taken from it; 0 at the end. Throws "Stream read error".
std::size_t readSomeStandardInput(char* data, std::size_t size);

/// Writes UTF-8 `text` to `stream` (standard output or error): to a Windows console as Unicode, so
/// that it reads right whatever the console's code page; anywhere else as the UTF-8 bytes it is.
void writeText(std::FILE* stream, std::string_view text);

/// Writes `bytes`, Windows-1252 text, to standard output: to a Windows console as the characters
/// they stand for; anywhere else (a file, a pipe, a terminal) exactly as they are, buffered until
/// flushStandardOutput(). Throws "Stream write error".
void writeStandardOutput(std::string_view bytes);

/// Sends what standard output still buffers. Throws "Stream write error".
void flushStandardOutput();

/// Whether standard input is a terminal (a console on Windows).
bool standardInputIsTerminal();

/// Makes a write past the file size limit (`ulimit -f`) fail like any other failed write, instead
/// of ending the process (POSIX's SIGXFSZ).
void ignoreFileSizeSignal();

/// Shows `prompt` on the controlling terminal (the console on Windows) and reads one line from it
/// without echoing it, as UTF-8 text; nothing when the process has no terminal. The terminal is
/// restored however the prompt ends: a signal that ends the process (Ctrl-C) is raised again once
/// the terminal is restored, and after a stop (Ctrl-Z) the prompt starts again, without echo.
std::optional<std::string> readHiddenLine(std::string_view prompt);

/// Whether the two file arguments name one file: the same text, or the same device and file
/// number ("-" is standard input).
bool sameFile(const std::string& first, const std::string& second);

/// The arguments after the program's name as UTF-8 text. On Windows they are taken as typed, in
/// UTF-16, since `argv` holds them in the ANSI code page, which loses what it cannot hold.
std::vector<std::string> programArguments(int argc, char* argv[]);

} // namespace vestrano::cli
