// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineCipher.h"
#include "ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vestrano;
using namespace std::string_literals;

namespace {

std::string encode(std::string_view line, std::string_view key, std::uint8_t salt) {
    KeyCursor cursor;
    return EncodeLine(line, key, salt, cursor);
}

std::string decode(std::string_view line, std::string_view key) {
    KeyCursor cursor;
    return DecodeLine(line, key, cursor);
}

} // namespace

TEST(line_cipher, round_trips_every_salt_character_and_key_length) {
    std::string everyCharacter;
    for (int c = 1; c <= 255; ++c)
        everyCharacter.push_back(static_cast<char>(c));
    for (const std::string& key : {"k"s, "\x01\xff"s, "a b"s, "\xe9~ \x7f"s}) {
        for (int salt = 0; salt <= 254; ++salt) {
            KeyCursor encodeCursor, decodeCursor;
            const std::string encoded =
                EncodeLine(everyCharacter, key, static_cast<std::uint8_t>(salt), encodeCursor);
            ASSERT_EQ(DecodeLine(encoded, key, decodeCursor), everyCharacter)
                << "salt " << salt << ", key length " << key.size();
            ASSERT_EQ(encodeCursor.position(), decodeCursor.position());
        }
    }
}

// Worked out by hand from the format's rules, not with the program, so that the program cannot
// drift from the files it wrote before: each character c becomes (salt + c) mod 255 XOR the key
// character at the cursor, which runs on across lines and stands still on empty ones.
TEST(line_cipher, known_answers_both_ways) {
    struct Case {
        const char* name;
        std::string key;
        std::uint8_t salt;
        std::vector<std::string> lines;
        std::vector<std::string> encoded;
    };
    const Case cases[] = {
        // 61 XOR 'x' (78) = 19, 62 XOR 'y' (79) = 1B.
        {"two-character key, salt 0", "xy", 0, {"ab"}, {"00191B"}},
        // 1 + 01, 7F, 80, FE, FF = 02, 80, 81, 00, 01 (255 and 256 fold), each XOR 'K' (4B).
        {"one-character key, salt 1", "K", 1, {"\x01\x7f\x80\xfe\xff"}, {"0149CBCA4B4A"}},
        // 254 + 01, 7F | 80, FE | FF = 00, 7E | 7F, FD | FE under the key a, b | c, a | b.
        {"three-character key across lines, salt 254",
         "abc",
         254,
         {"\x01\x7f", "", "\x80\xfe", "\xff"},
         {"FE611C", "", "FE1C9C", "FE9C"}},
        // 255 + c = c for 01..FE; the key 5A 80 20 FF, then 5A 80 again on the second line.
        {"four-character key across lines, salt 255",
         "Z\x80 \xff",
         255,
         {"\x01\x7f\x80", "\xfe\x01\x7f"},
         {"FF5BFFA0", "FF015BFF"}},
        // 1 + 80 | FF, 01, FE = 81 | 01, 02, 00 under the key 7F | 80, 7F, 80.
        {"two-character key above 7E, salt 1",
         "\x7f\x80",
         1,
         {"\x80", "\xff\x01\xfe"},
         {"01FE", "01817D80"}},
        // Under salt 0 a character FF folds to 0, leaving the key characters themselves; then
        // 'z' (7A) XOR 'b' (62) = 18.
        {"four-character key wrapping, salt 0",
         "abcd",
         0,
         {"\xff\xff\xff\xff\xff", "z"},
         {"006162636461", "0018"}},
    };
    for (const Case& c : cases) {
        KeyCursor encodeCursor, decodeCursor;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(EncodeLine(c.lines[i], c.key, c.salt, encodeCursor), c.encoded[i])
                << c.name << ", line " << i;
            EXPECT_EQ(DecodeLine(c.encoded[i], c.key, decodeCursor), c.lines[i])
                << c.name << ", line " << i;
        }
    }
}

TEST(line_cipher, encodes_salt_then_one_upper_case_pair_per_character) {
    // (0x10 + 'A') mod 255 = 0x51, XOR 'k' (0x6B) = 0x3A.
    EXPECT_EQ(encode("A", "k", 0x10), "103A");
    // A salt below 16 keeps its leading zero; 255 and 0 fold together under the modulus 255.
    EXPECT_EQ(encode("\xff", "\x0f", 0x05), "050A");
    // (0xAB + 0xFA) mod 255 = 0xA6, XOR 1 = 0xA7, the same for both characters.
    EXPECT_EQ(encode("\xfa\xfa", "\x01", 0xAB), "ABA7A7");
    EXPECT_EQ(encode("", "k", 0x10), "");
}

TEST(line_cipher, key_cursor_runs_across_lines_and_skips_empty_ones) {
    const std::string key = "abc";
    KeyCursor cursor;
    const std::string first = EncodeLine("xy", key, 0x20, cursor);
    EXPECT_EQ(cursor.position(), 2u);
    EXPECT_EQ(EncodeLine("", key, 0x20, cursor), "");
    EXPECT_EQ(cursor.position(), 2u);
    const std::string second = EncodeLine("zw", key, 0x20, cursor);
    EXPECT_EQ(cursor.position(), 1u);

    // The second line goes on with the third key character, then the first: exactly as if both
    // lines were one.
    EXPECT_EQ(first + second.substr(2), encode("xyzw", key, 0x20));

    KeyCursor decodeCursor;
    EXPECT_EQ(DecodeLine(first, key, decodeCursor), "xy");
    EXPECT_EQ(DecodeLine("", key, decodeCursor), "");
    EXPECT_EQ(decodeCursor.position(), 2u);
    EXPECT_EQ(DecodeLine(second, key, decodeCursor), "zw");
}

TEST(line_cipher, decodes_by_line_length) {
    // Key code 0 leaves every value as it is, so each character is simply pair - salt (mod 255).
    const std::string key = "\0"s;
    struct Case {
        const char* name;
        std::string encoded;
        std::string decoded;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"three characters read one digit", "05A", "\x05"},
        {"even", "054647", "AB"},
        {"odd loses its last character", "05464", "A"},
        {"lower-case digits", "0a4b", "A"},
        {"lower-case f", "0fff", "\xf0"},
        {"pair equal to the salt gives 255", "0505", "\xff"},
        {"salt FF turns a character 255 into 0", "FF00", "\0"s},
        {"pair below the salt wraps", "1001", "\xf0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.encoded, key), c.decoded) << c.name;
}

// A line of three characters reads one digit, under the key character at the cursor, and moves
// the cursor one step, as a line of one pair does. Worked out by hand under the key "abc" (61 62
// 63), one cursor for all the lines.
TEST(line_cipher, three_character_lines_take_the_key_character_under_the_cursor) {
    struct Case {
        const char* encoded;
        std::string decoded;
        std::size_t position; // the cursor's after the line
    };
    const Case cases[] = {
        {"05A", "f", 1},      // 0A XOR 61 = 6B, - 05 = 66
        {"05A", "c", 2},      // 0A XOR 62 = 68, - 05 = 63
        {"0541", "\x1d", 3},  // 41 XOR 63 = 22, - 05 = 1D
        {"FFF", "n", 1},      // 0F XOR 61 = 6E, below the salt FF: 6E - FF + FF = 6E
        {"F0a", "w", 2},      // 0A XOR 62 = 68, below the salt F0: 68 - F0 + FF = 77
    };
    KeyCursor cursor;
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeLine(c.encoded, "abc", cursor), c.decoded) << c.encoded;
        EXPECT_EQ(cursor.position(), c.position) << c.encoded;
    }
}

TEST(line_cipher, decode_rejects_non_hex_pairs_naming_the_converted_text) {
    struct Case {
        std::string encoded;
        std::string message;
    };
    const Case cases[] = {
        {"05", "'$' is not a valid integer value"},
        {"0", "'$' is not a valid integer value"},
        {"g", "'$g' is not a valid integer value"},
        {"Ciao", "'$Ci' is not a valid integer value"},
        {"05 1", "'$ 1' is not a valid integer value"},
        {"05-1", "'$-1' is not a valid integer value"},
        {"0541G0", "'$G0' is not a valid integer value"},
        {"05+1", "'$+1' is not a valid integer value"},
        {"05\xe8"
         "1",
         "'$\xc3\xa8"
         "1' is not a valid integer value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorMessageOf([&] { decode(c.encoded, "k"); }), c.message) << c.encoded;
}

TEST(line_cipher, round_trips_lines_of_every_length_under_one_cursor) {
    std::vector<std::string> lines;
    for (std::size_t length = 0; length <= 30; ++length)
        lines.emplace_back(length, static_cast<char>('A' + length));
    lines.emplace_back(4096, '\xe9');
    for (const std::string& key : {"1"s, "12"s, "123"s, "1234"s}) {
        KeyCursor encodeCursor, decodeCursor;
        std::size_t charactersSoFar = 0;
        for (const std::string& line : lines) {
            const std::string encoded = EncodeLine(line, key, 0x80, encodeCursor);
            ASSERT_EQ(DecodeLine(encoded, key, decodeCursor), line)
                << "length " << line.size() << ", key length " << key.size();
            charactersSoFar += line.size();
            const std::size_t position =
                charactersSoFar == 0 ? 0 : (charactersSoFar - 1) % key.size() + 1;
            ASSERT_EQ(encodeCursor.position(), position) << "after length " << line.size();
            ASSERT_EQ(decodeCursor.position(), position) << "after length " << line.size();
        }
    }
}

TEST(line_cipher, decode_names_the_first_bad_pair_whatever_the_key_length) {
    // With a key of two characters the pairs are met in two passes, "Z0" before "G1".
    EXPECT_EQ(errorMessageOf([] { decode("0541G1Z0", "ab"); }),
              "'$G1' is not a valid integer value");
    // The last character of an odd line is not read at all.
    EXPECT_EQ(decode("0546G", "\0"s), "A");
}
