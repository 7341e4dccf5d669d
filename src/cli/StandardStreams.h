// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Standard input, output and error, and the file size limit: the calls on them that differ
// between platforms.

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace vestrano::cli {

/// Switches standard input and output to binary, so that bytes pass unchanged.
void useBinaryStandardStreams();

/// Reads at most `size` bytes of standard input into `data`, bypassing the C library's buffer, so
/// that nothing beyond them is taken from it; 0 at the end. Throws "Stream read error".
std::size_t readSomeStandardInput(char* data, std::size_t size);

/// Writes UTF-8 `text` to `stream` (standard output or error): to a Windows console as Unicode, so
/// that it reads right whatever the console's code page; anywhere else as the UTF-8 bytes it is.
void writeText(std::FILE* stream, std::string_view text);

/// Writes `bytes`, Windows-1252 or UTF-8 text, to standard output: to a Windows console as the
/// characters they stand for (read as UTF-8 when they are valid UTF-8); anywhere else (a file, a
/// pipe, a terminal) exactly as they are, buffered until flushStandardOutput(). Throws "Stream
/// write error".
void writeStandardOutput(std::string_view bytes);

/// Sends what standard output still buffers. Throws "Stream write error".
void flushStandardOutput();

/// Whether standard input is a terminal (a console on Windows).
bool standardInputIsTerminal();

/// Makes a write past the file size limit (`ulimit -f`) fail like any other failed write, instead
/// of ending the process (POSIX's SIGXFSZ).
void ignoreFileSizeSignal();

} // namespace vestrano::cli
