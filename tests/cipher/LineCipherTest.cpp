#include "CipherError.h"
#include "LineCipher.h"

#include <gtest/gtest.h>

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
