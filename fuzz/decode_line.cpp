// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder on arbitrary lines and keys, checked against a plain transcription of the format's
// rules: every line either decodes to what the rules give, or fails with the conversion error
// naming the pair the rules name. The key arrives as UTF-8 text, as typed, and is converted the
// way both front ends convert it.

#include "Error.h"
#include "LineCipher.h"
#include "Windows1252.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace vestrano;

namespace {

[[noreturn]] void mismatch(const char* what) {
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// "$" followed by hexadecimal digits up to the end, and nothing else, is an integer.
std::optional<int> hexValue(std::string_view digits) {
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, 16);
    if (digits.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return static_cast<int>(value);
}

struct Decoded {
    std::string text;
    std::optional<std::string> badPair; // the text converted, "$" included, when it fails
};

// Positions count from 1 here, as the rules count them.
Decoded referenceDecode(std::string_view line, std::string_view key, std::size_t& cursor) {
    Decoded result;
    if (line.empty())
        return result;
    const auto salt = hexValue(line.substr(0, 2));
    if (!salt) {
        result.badPair = "$" + std::string(line.substr(0, 2));
        return result;
    }
    std::size_t p = 3;
    do {
        const std::string_view pair = p - 1 < line.size() ? line.substr(p - 1, 2) : "";
        auto b = hexValue(pair);
        if (!b) {
            result.badPair = "$" + std::string(pair);
            return result;
        }
        cursor = cursor < key.size() ? cursor + 1 : 1;
        *b ^= static_cast<unsigned char>(key[cursor - 1]);
        const int code = *salt < *b ? *b - *salt : *b - *salt + 255;
        result.text.push_back(static_cast<char>(code & 0xFF));
        p += 2;
    } while (p < line.size());
    return result;
}

std::string keyFrom(FuzzedDataProvider& input) {
    const std::string typed = input.ConsumeRandomLengthString(16);
    std::string key;
    try {
        key = toWindows1252(typed);
        if (fromWindows1252(key) != typed)
            mismatch("Windows-1252 conversion does not round-trip");
    } catch (const Error&) {
        key = typed; // not valid UTF-8, or not in the code page: take the bytes as they are
    }
    key.resize(std::min<std::size_t>(key.size(), 4));
    return key.empty() ? std::string(1, 'k') : key;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string key = keyFrom(input);

    // One cursor through all the lines, as in a run, which ends at the first error.
    KeyCursor cursor;
    std::size_t expectedCursor = 0;
    for (const std::string& line : linesOf(input.ConsumeRemainingBytesAsString())) {
        const Decoded expected = referenceDecode(line, key, expectedCursor);
        try {
            const std::string text = DecodeLine(line, key, cursor);
            if (expected.badPair)
                mismatch("a line the rules refuse was decoded");
            if (text != expected.text)
                mismatch("decoded text differs from the rules");
            if (cursor.position() != expectedCursor)
                mismatch("key cursor differs from the rules");
        } catch (const Error& error) {
            if (!expected.badPair)
                mismatch("a line the rules accept was refused");
            // A message is a C string: a byte 0 in the pair (which no loaded line holds) ends it.
            const std::string message =
                "'" + fromWindows1252(*expected.badPair) + "' is not a valid integer value";
            if (error.what() != message.substr(0, message.find('\0')))
                mismatch("conversion error names another text");
            break;
        }
    }
    return 0;
}
