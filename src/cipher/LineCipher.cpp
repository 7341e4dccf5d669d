// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineCipher.h"

#include "Error.h"
#include "Windows1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vestrano {

namespace {

using Pair = std::array<char, 2>;

constexpr auto HexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<Pair, 256> pairs{};
    for (int value = 0; value < 256; ++value)
        pairs[value] = {digits[value >> 4], digits[value & 15]};
    return pairs;
}();

// Each character's value as the high and as the low digit of a pair; NotHex (above any byte) for
// a character that is not a digit, so that a pair holding one reads as more than 255.
constexpr int NotHex = 0x100;

constexpr auto digitValues(int weight) {
    std::array<std::uint16_t, 256> values{};
    values.fill(NotHex);
    for (int c = '0'; c <= '9'; ++c)
        values[c] = static_cast<std::uint16_t>((c - '0') * weight);
    for (int c = 'A'; c <= 'F'; ++c)
        values[c] = static_cast<std::uint16_t>((c - 'A' + 10) * weight);
    for (int c = 'a'; c <= 'f'; ++c)
        values[c] = static_cast<std::uint16_t>((c - 'a' + 10) * weight);
    return values;
}

constexpr auto HighDigitValues = digitValues(16);
constexpr auto LowDigitValues = digitValues(1);

// The value of a two-digit pair, or more than 255 if either character is not a digit.
int pairValue(char high, char low) {
    return HighDigitValues[static_cast<unsigned char>(high)] |
           LowDigitValues[static_cast<unsigned char>(low)];
}

// Reads one or two hexadecimal digits the way version 1.0 reads them: as the integer literal
// "$" + digits, so that no digit at all, or anything but a digit, is a conversion error.
int readHex(std::string_view digits) {
    const auto isDigit = [](char c) { return LowDigitValues[static_cast<unsigned char>(c)] < 16; };
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        throw Error::notAnInteger(fromWindows1252("$" + std::string(digits)));
    int value = 0;
    for (const char c : digits)
        value = value * 16 + LowDigitValues[static_cast<unsigned char>(c)];
    return value;
}

// The character a decoded value stands for under `salt`.
char unshift(int value, int salt) {
    return static_cast<char>(salt < value ? value - salt : value - salt + 255);
}

// The code of the key character that meets character `index` of a line (counted from 0) when the
// line starts at `cursor`. Characters a key's length apart meet the same key character, so a line
// is ciphered in one pass per key character, through a table of all 256 answers under that
// character: cheaper, on a long line, than working out each character in full.
unsigned char keyCode(std::string_view key, const KeyCursor& cursor, std::size_t index) {
    return static_cast<unsigned char>(key[(cursor.position() + index) % key.size()]);
}

// Moves the cursor on by `count` key characters, `count` > 0. Whole turns of the key bring it
// back where it was, so at most one turn is walked.
void advance(KeyCursor& cursor, std::string_view key, std::size_t count) {
    for (std::size_t steps = (count - 1) % key.size() + 1; steps > 0; --steps)
        cursor.advance(key);
}

// The pair each source character encodes to under `salt` and one key character.
std::array<Pair, 256> encodingTable(std::uint8_t salt, unsigned char keyCode) {
    std::array<Pair, 256> pairs;
    for (unsigned c = 0; c < 256; ++c) {
        // The modulus is 255, not 256: characters 0 and 255 encode alike. The format depends on it.
        pairs[c] = HexPairs[((salt + c) % 255) ^ keyCode];
    }
    return pairs;
}

// The character each pair value decodes to under `salt` and one key character.
std::array<char, 256> decodingTable(int salt, unsigned char keyCode) {
    std::array<char, 256> characters;
    for (int value = 0; value < 256; ++value)
        characters[value] = unshift(value ^ keyCode, salt);
    return characters;
}

} // namespace

std::string EncodeLine(std::string_view line, std::string_view key, std::uint8_t salt,
                       KeyCursor& cursor) {
    if (line.empty())
        return {};
    std::string encoded(2 + 2 * line.size(), '\0');
    std::memcpy(encoded.data(), HexPairs[salt].data(), 2);
    char* const pairs = encoded.data() + 2;
    for (std::size_t first = 0; first < key.size() && first < line.size(); ++first) {
        const auto table = encodingTable(salt, keyCode(key, cursor, first));
        for (std::size_t i = first; i < line.size(); i += key.size())
            std::memcpy(pairs + 2 * i, table[static_cast<unsigned char>(line[i])].data(), 2);
    }
    advance(cursor, key, line.size());
    return encoded;
}

std::string DecodeLine(std::string_view line, std::string_view key, KeyCursor& cursor) {
    if (line.empty())
        return {};
    const int salt = readHex(line.substr(0, 2));

    // The format was read by a loop with its test at the end: a line of one or two characters
    // still tries one pair (and fails on the empty one) and a line of three reads one digit.
    if (line.size() < 4) {
        const int value = readHex(line.substr(std::min<std::size_t>(2, line.size())));
        return std::string(1, unshift(value ^ cursor.advance(key), salt));
    }

    // Otherwise every pair after the salt is read whole; an odd line's last character is ignored.
    const std::string_view pairs = line.substr(2);
    const std::size_t count = pairs.size() / 2;
    std::string decoded(count, '\0');
    char* const characters = decoded.data(); // held apart: a store through it could be the string
    int valuesSeen = 0;
    for (std::size_t first = 0; first < key.size() && first < count; ++first) {
        const auto table = decodingTable(salt, keyCode(key, cursor, first));
        for (std::size_t i = first; i < count; i += key.size()) {
            const int value = pairValue(pairs[2 * i], pairs[2 * i + 1]);
            valuesSeen |= value;
            characters[i] = table[value & 0xFF];
        }
    }
    if (valuesSeen > 0xFF) {
        // Some pair was not hexadecimal: the error names the first one.
        for (std::size_t i = 0; i < count; ++i)
            readHex(pairs.substr(2 * i, 2));
    }
    advance(cursor, key, count);
    return decoded;
}

} // namespace vestrano
