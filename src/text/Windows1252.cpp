// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windows1252.h"

#include "Error.h"

#include <array>
#include <cstdio>

namespace vestrano {

namespace {

// Bytes 0x80..0x9F. The five bytes the code page leaves undefined map to the C1 control with the
// same value, as Windows itself converts them.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePointOf(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? HighControlRange[byte - 0x80] : byte;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string codePointName(char32_t codePoint) {
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    return number;
}

// The line, counted from 1, that the characters seen so far have reached; lines end at CR LF, a
// lone CR or a lone LF.
class LineCounter {
public:
    void see(char32_t codePoint) {
        if (codePoint == '\r' || (codePoint == '\n' && !m_afterCarriageReturn))
            ++m_line;
        m_afterCarriageReturn = codePoint == '\r';
    }
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line = 1;
    bool m_afterCarriageReturn = false;
};

Error missingCharacter(std::string_view character, char32_t codePoint, std::size_t line,
                       std::string_view encoding) {
    return Error("Il carattere \"" + std::string(character) + "\" (" + codePointName(codePoint) +
                 ") della riga " + std::to_string(line) + " del testo " + std::string(encoding) +
                 " non esiste in Windows-1252");
}

Error invalidUtf8() {
    return Error("La chiave non è un testo UTF-8 valido");
}

// Decodes the UTF-8 sequence at `at`, moving `at` past it; rejects overlong forms and surrogates.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        throw invalidUtf8();
    }
    for (int i = 0; i < length; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            throw invalidUtf8();
        codePoint = codePoint << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        throw invalidUtf8();
    return codePoint;
}

} // namespace

std::optional<unsigned char> windows1252Byte(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string toWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t codePoint = nextCodePoint(utf8, at);
        const auto byte = windows1252Byte(codePoint);
        if (!byte)
            throw Error("Il carattere \"" + std::string(utf8.substr(start, at - start)) + "\" (" +
                        codePointName(codePoint) + ") non è ammesso nella chiave");
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

namespace {

Error invalidUtf16() {
    return Error("Il testo UTF-16 non è valido");
}

// Calls `take` with each code point of the UTF-16 text `bytes` in byte `order`, until it returns
// false or the text ends; throws when the text is not valid UTF-16.
template <typename Take>
void forEachUtf16CodePoint(std::string_view bytes, std::endian order, Take take) {
    if (bytes.size() % 2 != 0)
        throw invalidUtf16();
    const auto unitAt = [&bytes, order](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char16_t>(order == std::endian::big ? first << 8 | second
                                                               : second << 8 | first);
    };
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        char32_t codePoint = unitAt(at);
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
            throw invalidUtf16();
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            const char16_t low = at + 3 < bytes.size() ? unitAt(at + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                throw invalidUtf16();
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        if (!take(codePoint))
            return;
    }
}

} // namespace

std::string utf16ToWindows1252(std::string_view bytes, std::endian order) {
    std::string text;
    text.reserve(bytes.size() / 2);
    LineCounter lines;
    forEachUtf16CodePoint(bytes, order, [&text, &lines](char32_t codePoint) {
        if (codePoint == 0)
            return false; // the end of the text, as a byte 0 is in an 8-bit one
        const auto byte = windows1252Byte(codePoint);
        if (!byte) {
            std::string character;
            appendUtf8(character, codePoint);
            throw missingCharacter(character, codePoint, lines.line(), "UTF-16");
        }
        lines.see(codePoint);
        text.push_back(static_cast<char>(*byte));
        return true;
    });
    return text;
}

std::string utf8TextToWindows1252(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    LineCounter lines;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t codePoint = nextCodePoint(utf8, at);
        const auto byte = windows1252Byte(codePoint);
        if (!byte)
            throw missingCharacter(utf8.substr(start, at - start), codePoint, lines.line(),
                                   "UTF-8");
        lines.see(codePoint);
        text.push_back(static_cast<char>(*byte));
    }
    return text;
}

std::optional<std::endian> utf16ByteOrder(std::string_view text) {
    if (text.starts_with("\xFF\xFE"))
        return std::endian::little;
    if (text.starts_with("\xFE\xFF"))
        return std::endian::big;
    return std::nullopt;
}

std::string utf16ToUtf8(std::string_view bytes, std::endian order) {
    std::string text;
    text.reserve(bytes.size());
    forEachUtf16CodePoint(bytes, order, [&text](char32_t codePoint) {
        appendUtf8(text, codePoint);
        return true;
    });
    return text;
}

bool isUtf8(std::string_view text) {
    try {
        for (std::size_t at = 0; at < text.size();)
            nextCodePoint(text, at);
    } catch (const Error&) {
        return false;
    }
    return true;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char c : bytes)
        appendUtf8(utf8, codePointOf(static_cast<unsigned char>(c)));
    return utf8;
}

std::string systemText(std::string bytes) {
#ifdef _WIN32
    return bytes; // Windows-1252, as Notepad reads it; text that already is UTF-8 stays so
#else
    return isUtf8(bytes) ? bytes : fromWindows1252(bytes);
#endif
}

} // namespace vestrano
