#include "LineCipher.h"

#include "CipherError.h"

#include <array>

namespace vestrano {

namespace {

constexpr auto HexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (int value = 0; value < 256; ++value)
        pairs[value] = {digits[value >> 4], digits[value & 15]};
    return pairs;
}();

constexpr int NotHex = -1;

constexpr auto HexDigitValues = [] {
    std::array<int, 256> values{};
    values.fill(NotHex);
    for (int c = '0'; c <= '9'; ++c)
        values[c] = c - '0';
    for (int c = 'A'; c <= 'F'; ++c)
        values[c] = c - 'A' + 10;
    for (int c = 'a'; c <= 'f'; ++c)
        values[c] = c - 'a' + 10;
    return values;
}();

char* writePair(char* out, unsigned value) {
    out[0] = HexPairs[value][0];
    out[1] = HexPairs[value][1];
    return out + 2;
}

// Reads one or two hexadecimal digits the way the format was first read: as the integer literal
// "$" + digits, so that no digit at all, or anything but a digit, is a conversion error.
int readHex(std::string_view digits) {
    int value = digits.empty() ? NotHex : 0;
    for (const char c : digits) {
        const int digit = HexDigitValues[static_cast<unsigned char>(c)];
        if (digit == NotHex) {
            value = NotHex;
            break;
        }
        value = value * 16 + digit;
    }
    if (value == NotHex)
        throw CipherError::notAnInteger("$" + std::string(digits));
    return value;
}

} // namespace

std::string EncodeLine(std::string_view line, std::string_view key, std::uint8_t salt,
                       KeyCursor& cursor) {
    if (line.empty())
        return {};
    std::string encoded(2 + 2 * line.size(), '\0');
    char* out = writePair(encoded.data(), salt);
    for (const char c : line) {
        // The modulus is 255, not 256: characters 0 and 255 encode alike. The format depends on it.
        const unsigned shifted = (salt + static_cast<unsigned char>(c)) % 255;
        out = writePair(out, shifted ^ cursor.advance(key));
    }
    return encoded;
}

std::string DecodeLine(std::string_view line, std::string_view key, KeyCursor& cursor) {
    if (line.empty())
        return {};
    const int salt = readHex(line.substr(0, 2));
    std::string decoded;
    decoded.reserve(line.size() / 2);
    // The test stands at the end of the loop, so a line of one or two characters still tries one
    // pair (and fails on the empty one), a line of three reads one digit, and an odd line loses its
    // last character.
    std::size_t position = 2;
    do {
        const int value =
            readHex(line.substr(std::min(position, line.size()), 2)) ^ cursor.advance(key);
        decoded.push_back(static_cast<char>(salt < value ? value - salt : value - salt + 255));
        position += 2;
    } while (position + 1 < line.size());
    return decoded;
}

} // namespace vestrano
