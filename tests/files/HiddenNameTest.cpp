// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HiddenName.h"

#include <gtest/gtest.h>

using namespace vestrano;

namespace {

template <typename Char>
std::basic_string<Char> repeated(std::basic_string_view<Char> part, int times) {
    std::basic_string<Char> text;
    for (int i = 0; i < times; ++i)
        text.append(part);
    return text;
}

template <typename Char> struct HiddenNameCase {
    const char* what;
    std::basic_string<Char> name;
    std::size_t kept; // the units of the name the hidden name keeps
};

// ".NAME.7.tmp" leaves 255 - 7 = 248 units for NAME.
template <typename Char> void expectHiddenNames(const std::vector<HiddenNameCase<Char>>& cases) {
    for (const auto& [what, name, kept] : cases) {
        const std::basic_string<Char> hidden = hiddenFileName<Char>(name, 7);
        std::basic_string<Char> expected(1, Char('.'));
        expected.append(name, 0, kept);
        for (const char unit : std::string_view(".7.tmp"))
            expected.push_back(Char(unit));
        EXPECT_EQ(hidden, expected) << what;
        EXPECT_LE(hidden.size(), 255u) << what;
    }
}

} // namespace

TEST(hidden_name, cuts_utf8_names_at_the_limit_between_characters) {
    const std::string e = "\xc3\xa8", euro = "\xe2\x82\xac", face = "\xf0\x9f\x98\x80";
    expectHiddenNames<char>({
        {"a short name stays whole", "lettera.txt", 11},
        {"ASCII, 255 bytes", std::string(255, 'n'), 248},
        {"127 two-byte characters, cut between two", repeated<char>(e, 127), 248},
        {"85 three-byte characters, cut back to a whole one", repeated<char>(euro, 85), 246},
        // Appended rather than "a" + ...: GCC 12's optimiser warns falsely (-Wrestrict) there.
        {"62 four-byte characters after one byte",
         std::string("a").append(repeated<char>(face, 62)), 245},
    });
}

TEST(hidden_name, cuts_utf16_names_at_the_limit_between_characters) {
    const std::u16string e = u"\u00e8", face = u"\U0001F600";
    expectHiddenNames<char16_t>({
        {"255 units of one each", repeated<char16_t>(e, 255), 248},
        {"pairs from an even unit, cut between two", repeated<char16_t>(face, 127), 248},
        {"pairs after one unit, never cut inside one", u"a" + repeated<char16_t>(face, 127), 247},
    });
}

TEST(hidden_name, goes_in_the_target_s_folder) {
#ifdef _WIN32
    EXPECT_EQ(hiddenNameBeside(L"\\\\?\\C:\\dati\\out.cod", 42).native(),
              L"\\\\?\\C:\\dati\\.out.cod.42.tmp");
    EXPECT_EQ(hiddenNameBeside(L"C:/dati/out.cod", 42).native(), L"C:/dati/.out.cod.42.tmp");
#else
    EXPECT_EQ(hiddenNameBeside("/tmp/dati/out.cod", 42), "/tmp/dati/.out.cod.42.tmp");
#endif
    EXPECT_EQ(hiddenNameBeside("out.cod", 42), ".out.cod.42.tmp");
}
