// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// vestrano-cli: the encode and decode runs of the window, for scripts and batch use.

#include "CommandLine.h"
#include "Error.h"
#include "HiddenPrompt.h"
#include "KeyRules.h"
#include "Paths.h"
#include "ProcessStart.h"
#include "ProgramArguments.h"
#include "ReadFile.h"
#include "ReadInBlocks.h"
#include "ReplaceFile.h"
#include "Runs.h"
#include "SameFile.h"
#include "StandardStreams.h"
#include "TerminalHost.h"
#include "VestranoVersion.h"
#include "Windows1252.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <new>
#include <optional>

using namespace vestrano;
using namespace vestrano::cli;
namespace fs = std::filesystem;

namespace {

constexpr char ProgramName[] = "vestrano-cli";
// Far more than any key line needs, so that a wrong file given as key file is not read whole.
constexpr std::size_t KeyFileLimit = 64 * 1024;

std::string readStandardInput(std::size_t limit) {
    return readInBlocks(readSomeStandardInput, limit);
}

SourceBuffer loadInput(const std::string& input, TextEncoding encoding) {
    SourceBuffer source;
    if (input == StandardStream)
        source.setText(readStandardInput(SourceBuffer::Capacity + 1), encoding);
    else
        source.load(pathFromUtf8(input), encoding);
    return source;
}

// The first line of a UTF-16 text, its byte-order mark left out, as UTF-8 text.
std::string firstUtf16Line(std::string_view text, std::endian order) {
    std::size_t end = 2;
    for (; end + 1 < text.size(); end += 2) {
        const char low = order == std::endian::little ? text[end] : text[end + 1];
        const char high = order == std::endian::little ? text[end + 1] : text[end];
        if (high == '\0' && (low == '\r' || low == '\n'))
            break;
    }
    if (end + 1 >= text.size())
        end = text.size(); // no line end: all of it, an odd last byte too
    try {
        return utf16ToUtf8(text.substr(2, end - 2), order);
    } catch (const Error&) {
        throw KeyError("La chiave non è un testo UTF-16 valido");
    }
}

// The key file's first line, without its line end, as UTF-8 text: the file is read as UTF-8, or
// as UTF-16 when it starts with a byte-order mark.
std::string readKeyLine(const std::string& keyFile) {
    std::string text = keyFile == StandardStream
                           ? readFirstLine(readSomeStandardInput, KeyFileLimit)
                           : readFileFirstLine(pathFromUtf8(keyFile), KeyFileLimit);
    if (const auto order = utf16ByteOrder(text))
        return firstUtf16Line(text, *order);
    text.resize(std::min(text.size(), text.find_first_of("\r\n")));
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    // Most likely saved in the system's code page ("ANSI").
    if (!isUtf8(text))
        throw KeyError("La chiave non è un testo UTF-8 valido: salvare il file della chiave come "
                       "UTF-8 o Unicode");
    return text;
}

std::string readKey(const CommandLine& command) {
    std::string typed;
    // A key typed at the terminal as standard input is read as the prompt reads it: unseen.
    if (command.keyFile == StandardStream && standardInputIsTerminal()) {
        auto line = readHiddenLine("Chiave: ");
        if (!line)
            throw KeyError("lo standard input è un terminale da cui la chiave non si può leggere "
                           "senza eco: indicarla con --key-file FILE");
        typed = std::move(*line);
    } else if (command.keyFile) {
        typed = readKeyLine(*command.keyFile);
    } else if (auto line = readHiddenLine("Chiave: ")) {
        typed = std::move(*line);
    } else {
        throw KeyError("manca la chiave e non c'è un terminale per chiederla: indicarla con "
                       "--key-file FILE");
    }

    std::string key;
    try {
        key = toWindows1252(typed);
    } catch (const Error& error) {
        throw KeyError(error.what());
    }
    // The window's rules: it takes no control characters, so a key holding one makes files only
    // this program could decode. A space is an ordinary key character.
    if (const auto fault = findKeyFault(key)) {
        if (fault->kind == KeyFault::Kind::TooLong)
            throw KeyError("la chiave non può superare i " + std::to_string(MaxKeyLength) +
                           " caratteri");
        char code[8];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(fault->character));
        throw KeyError("il carattere " + std::to_string(fault->position + 1) +
                       " della chiave è un carattere di controllo (" + code +
                       "), che la finestra non accetta");
    }
    return key;
}

// The bytes a saved file would hold: eleven lines, a few dozen kilobytes at most.
void writeToStandardOutput(const OutputBuffer& output) {
    writeStandardOutput(output.serialized());
    flushStandardOutput();
}

// A message as a terminal can show it safely: a file name in it may hold control characters
// (ESC, BEL, a line end) that would retitle the terminal, clear it or forge a line. They are
// written as escapes, as `ls -b` writes them: \n, \t and the like, else the bytes in octal
// (\033), also for the control characters 0x80 to 0x9F and for bytes that are not UTF-8. A
// backslash doubles, so that an escape always reads one way; on Windows, where it separates the
// folders of a path and no name holds one, it stays as it is.
std::string visibleMessage(std::string_view message) {
    std::string shown;
    const auto escapeByte = [&shown](unsigned char byte) {
        if (byte >= '\a' && byte <= '\r') {
            shown += '\\';
            shown += "abtnvfr"[byte - '\a'];
            return;
        }
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", byte);
        shown += octal;
    };
    for (std::size_t i = 0; i < message.size();) {
        const auto byte = static_cast<unsigned char>(message[i]);
        if (byte < 0x20 || byte == 0x7F) {
            escapeByte(byte);
            ++i;
        } else if (byte == '\\') {
#ifdef _WIN32
            shown += '\\';
#else
            shown += "\\\\";
#endif
            ++i;
        } else if (byte < 0x80) {
            shown += static_cast<char>(byte);
            ++i;
        } else {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            const std::string_view sequence = message.substr(i, length);
            const bool control = byte == 0xC2 && sequence.size() == 2 &&
                                 static_cast<unsigned char>(sequence[1]) >= 0x80 &&
                                 static_cast<unsigned char>(sequence[1]) <= 0x9F;
            if (sequence.size() == length && isUtf8(sequence) && !control) {
                shown += sequence;
                i += length;
            } else if (control) {
                escapeByte(byte);
                escapeByte(static_cast<unsigned char>(sequence[1]));
                i += 2;
            } else {
                escapeByte(byte);
                ++i;
            }
        }
    }
    return shown;
}

void reportError(const std::string& message) {
    writeText(stderr,
              std::string(ProgramName) + ": " + visibleMessage(withFullStop(message)) + '\n');
}

int run(const CommandLine& command) {
    if (command.keyFile && sameFile(*command.keyFile, command.input))
        throw UsageError("la chiave e INPUT non possono venire dallo stesso file");
    // Saving over INPUT would keep only its first eleven lines, and over the key file, lose the
    // key; standard output redirected into either (1<>in.txt, >>in.txt) would do the same.
    const auto isOutput = [&command](const std::string& name) {
        return command.output == StandardStream ? standardOutputIs(name)
                                                : sameFile(name, command.output);
    };
    if (isOutput(command.input))
        throw UsageError("INPUT e OUTPUT non possono essere lo stesso file");
    if (command.keyFile && isOutput(*command.keyFile))
        throw UsageError("OUTPUT non può essere il file della chiave");
    // Text typed at the terminal as standard input comes after the key's prompt; a file is read
    // before it, so that one that cannot be read is reported before the key is asked for.
    std::string key;
    if (command.input == StandardStream)
        key = readKey(command);
    const TextEncoding encoding = command.bytes ? TextEncoding::Bytes : TextEncoding::System;
    const SourceBuffer source = loadInput(command.input, encoding);
    if (command.input != StandardStream)
        key = readKey(command);
    const bool toStandardOutput = command.output == StandardStream;
    const auto outputPath = toStandardOutput ? fs::path() : pathFromUtf8(command.output);
    // A device or a pipe cannot be replaced: it gets the result written into it, as by cp or tee.
    const bool toDevice = !toStandardOutput && isDeviceOrFifo(outputPath);
    TerminalHost host(std::move(key),
                      toStandardOutput || toDevice ? std::nullopt : std::optional(outputPath));
    OutputBuffer output;
    output.setEncoding(encoding);
    if (command.action == CommandLine::Action::Encode) {
        const auto salt = command.salt;
        EncodeRun(source, output, host, salt ? SaltSource([salt] { return *salt; }) : randomSalt);
    } else {
        DecodeRun(source, output, host);
    }
    if (host.keyWasMissing()) {
        writeText(stderr, std::string(ProgramName) + ": " + MissingKeyWarning + '\n');
        return 2;
    }
    if (toStandardOutput)
        writeToStandardOutput(output);
    else if (toDevice)
        writeToDevice(outputPath, output.serialized());
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    holdClosedStandardStreams();
    turnCoreDumpsOff();
    useBinaryStandardStreams();
    ignoreFileSizeSignal();
    try {
        const CommandLine command = CommandLine::parse(programArguments(argc, argv));
        switch (command.action) {
        case CommandLine::Action::Help:
            writeText(stdout, usageText());
            return 0;
        case CommandLine::Action::Version:
            writeText(stdout, std::string(ProgramName) + ' ' + VESTRANO_VERSION_STRING + '\n');
            return 0;
        default:
            return run(command);
        }
    } catch (const KeyError& error) {
        reportError(error.what());
        return 2;
    } catch (const UsageError& error) {
        reportError(error.what());
        writeText(stderr, std::string("Per l'aiuto: ") + ProgramName + " --help\n");
        return 2;
    } catch (const std::bad_alloc&) {
        reportError("Out of memory.");
        return 1;
    } catch (const std::exception& error) {
        // Error, and whatever the standard library throws.
        reportError(error.what());
        return 1;
    }
}
