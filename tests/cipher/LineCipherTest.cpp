#include "CipherError.h"
#include "LineCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vestrano;

TEST(line_cipher, round_trips_every_salt_character_and_key_length)
{
    std::string everyCharacter;
    for (int c = 1; c <= 255; ++c)
        everyCharacter.push_back(static_cast<char>(c));
    for (const std::string key : {"k", "\x01\xff", "a b", "\xe9~ \x7f"}) {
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

TEST(line_cipher, encodes_upper_case_pairs_with_the_salt_first)
{
    KeyCursor cursor;
    EXPECT_EQ(EncodeLine("Hz", "k", 0x0A, cursor), "0A39EF");
    EXPECT_EQ(EncodeLine("\xff", "k", 0xFE, cursor), "FE95"); // (254 + 255) mod 255 = 254
}

TEST(line_cipher, key_cursor_runs_on_across_lines_and_skips_empty_ones)
{
    struct Line {
        std::string text, encoded;
        std::size_t position;
    };
    const std::vector<Line> lines = {
        {"xy", "00191B", 2}, {"", "", 2}, {"zw", "001916", 1}, {"abcd", "0003010206", 2}};
    KeyCursor encodeCursor, decodeCursor;
    for (const Line& line : lines) {
        EXPECT_EQ(EncodeLine(line.text, "abc", 0, encodeCursor), line.encoded) << line.text;
        EXPECT_EQ(DecodeLine(line.encoded, "abc", decodeCursor), line.text) << line.text;
        EXPECT_EQ(encodeCursor.position(), line.position) << line.text;
        EXPECT_EQ(decodeCursor.position(), line.position) << line.text;
    }
}

TEST(line_cipher, round_trips_lines_of_every_length_under_one_cursor)
{
    std::vector<std::string> lines;
    for (std::size_t length = 0; length <= 30; ++length)
        lines.emplace_back(length, static_cast<char>('A' + length));
    lines.emplace_back(4096, '\xe9');
    for (const std::string key : {"1", "12", "123", "1234"}) {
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

// Under key "k" (0x6B) and salt 0A, "39" is "H", "EF" is "z", "6E" is 250 and "61" is 255.
TEST(line_cipher, decodes_each_line_length_as_the_format_reads_it)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0A39", "H"},
        {"0a39ef", "Hz"},               // lower-case digits
        {"0A5", "d"},                   // one digit: 5 ^ 0x6B = 110, less the salt
        {"0A39EF1", "Hz"},              // an odd line loses its last character...
        {"0A39EF?", "Hz"},              // ...which is not even read
        {"0A6E61", "\xfa\xff"},         // values up to the salt wrap round by 255
        {"FF6B", std::string(1, '\0')}, // salt FF turns value 0 into character 0
    };
    for (const auto& [encoded, text] : cases) {
        KeyCursor cursor;
        EXPECT_EQ(DecodeLine(encoded, "k", cursor), text) << encoded;
    }
}

TEST(line_cipher, decode_rejects_what_is_not_a_pair)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "'$' is not a valid integer value"}, // one or two characters: the first pair is empty
        {"0A", "'$' is not a valid integer value"},
        {"G039", "'$G0' is not a valid integer value"},
        {"0A3 ", "'$3 ' is not a valid integer value"},
        {"0A39+1", "'$+1' is not a valid integer value"},
        {"0A393g", "'$3g' is not a valid integer value"},
        {"0AZ", "'$Z' is not a valid integer value"},
        {"0A39\xe9"
         "F",
         "'$\xc3\xa9"
         "F' is not a valid integer value"}, // shown as UTF-8
    };
    for (const auto& [encoded, message] : cases) {
        KeyCursor cursor;
        try {
            DecodeLine(encoded, "k", cursor);
            ADD_FAILURE() << encoded << " decoded";
        } catch (const CipherError& error) {
            EXPECT_STREQ(error.what(), message.c_str()) << encoded;
        }
    }
}
