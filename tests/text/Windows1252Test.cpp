// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Windows1252.h"
#include "ErrorMessage.h"

#include <gtest/gtest.h>

using namespace vestrano;

TEST(windows_1252, converts_what_the_code_page_holds) {
    EXPECT_EQ(toWindows1252("Key!"), "Key!");
    EXPECT_EQ(toWindows1252("\xc3\xa8\xe2\x82\xac\xc5\xb8\xc3\xbf"), "\xe8\x80\x9f\xff"); // è € Ÿ ÿ
    EXPECT_EQ(toWindows1252("\xc2\x81"), "\x81"); // an undefined byte, as Windows maps it

    for (int byte = 1; byte < 256; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        ASSERT_EQ(toWindows1252(fromWindows1252(single)), single) << byte;
    }
}

TEST(windows_1252, bytes_0x80_to_0x9f_are_the_code_pages_characters) {
    // The five bytes the code page leaves undefined stand for the C1 controls of the same value.
    const char* const characters[32] = {
        "\u20AC", "\u0081", "\u201A", "\u0192", "\u201E", "\u2026", "\u2020", "\u2021",
        "\u02C6", "\u2030", "\u0160", "\u2039", "\u0152", "\u008D", "\u017D", "\u008F",
        "\u0090", "\u2018", "\u2019", "\u201C", "\u201D", "\u2022", "\u2013", "\u2014",
        "\u02DC", "\u2122", "\u0161", "\u203A", "\u0153", "\u009D", "\u017E", "\u0178"};
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        EXPECT_EQ(fromWindows1252(single), characters[byte - 0x80]) << std::hex << byte;
        EXPECT_EQ(toWindows1252(characters[byte - 0x80]), single) << std::hex << byte;
    }
}

TEST(windows_1252, refuses_what_it_cannot_hold_and_bad_utf8) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"a\xc5\x82", "Il carattere \"\xc5\x82\" (U+0142) non è ammesso nella chiave"},
        {"\xf0\x9f\x94\x91",
         "Il carattere \"\xf0\x9f\x94\x91\" (U+1F511) non è ammesso nella chiave"},
        {"\xc2\x80", "Il carattere \"\xc2\x80\" (U+0080) non è ammesso nella chiave"},
        {"\xe8", "La chiave non è un testo UTF-8 valido"},
        {"\xc0\xa0", "La chiave non è un testo UTF-8 valido"},
        {"\xc1\xbf", "La chiave non è un testo UTF-8 valido"},         // U+007F in two bytes
        {"\xe0\x9f\xbf", "La chiave non è un testo UTF-8 valido"},     // U+07FF in three
        {"\xf0\x8f\xbf\xbf", "La chiave non è un testo UTF-8 valido"}, // U+FFFF in four
        {"\xed\xa0\x80", "La chiave non è un testo UTF-8 valido"},
        {"\xed\xbf\xbf", "La chiave non è un testo UTF-8 valido"},
        {"\xed\x9f\xbf", "Il carattere \"\xed\x9f\xbf\" (U+D7FF) non è ammesso nella chiave"},
        {"\xee\x80\x80", "Il carattere \"\xee\x80\x80\" (U+E000) non è ammesso nella chiave"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorMessageOf([&] { toWindows1252(c.text); }), c.message);
}
