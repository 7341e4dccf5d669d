// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceBuffer.h"
#include "ErrorMessage.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace vestrano;
using namespace std::string_literals;

namespace {

// Reads each line at the default length, so it suits only tests whose lines are shorter than
// MaxLineLength.
std::vector<std::string> linesOf(const SourceBuffer& buffer) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < buffer.lineCount(); ++i)
        lines.emplace_back(buffer.line(i));
    return lines;
}

} // namespace

TEST(source_buffer, splits_lines_at_every_kind_of_line_end) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another: "a\r\nb\r\n" has two lines, not three.
    // Cases with a NUL need the s suffix, or the literal would stop there.
    const Case cases[] = {
        {"empty", "", {}},
        {"no final line end", "a", {"a"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR and lone LF", "a\rb\nc", {"a", "b", "c"}},
        {"LF then CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"only line ends", "\r\n\n\r", {"", "", ""}},
        {"text ends at the first NUL", "a\nb\0c\nd"s, {"a", "b"}},
        {"NUL last", "abc\0"s, {"abc"}},
        {"NUL first", "\0abc"s, {}},
    };
    for (const Case& c : cases) {
        SourceBuffer buffer;
        buffer.setText(c.text);
        EXPECT_EQ(linesOf(buffer), c.lines) << c.name;
        // The index just past the last line gives an empty string and not an error.
        EXPECT_EQ(buffer.line(c.lines.size()), "") << c.name;
        SourceBuffer unread; // asked before any line is read, as the window asks it
        unread.setText(c.text);
        // Asked first for a line that does not exist, the buffer has to search to the end of the
        // text; the questions about earlier lines that follow must still be answered correctly.
        EXPECT_FALSE(unread.hasLine(c.lines.size())) << c.name;
        EXPECT_EQ(unread.hasLine(0), !c.lines.empty()) << c.name;
        // With no lines, size() - 1 would wrap round to a huge index, so the empty case is settled
        // first.
        EXPECT_TRUE(c.lines.empty() || unread.hasLine(c.lines.size() - 1)) << c.name;
    }
}

// Line ends are looked for in stretches of the text that grow as a line goes on: ends on both
// sides of where one stretch gives way to the next, and a text with one kind of end alone.
TEST(source_buffer, finds_line_ends_far_into_long_lines) {
    const std::pair<std::string, const char*> ends[] = {
        {"\r", "CR"}, {"\n", "LF"}, {"\r\n", "CR LF"}};
    for (const std::size_t length : {1u, 255u, 256u, 257u, 767u, 768u, 5000u, 70000u, 200000u}) {
        for (const auto& [end, name] : ends) {
            const std::string first(length, 'a');
            // Another letter and another length, 129 for 256, so that a line end found at the
            // wrong place changes the content or size of a line.
            const std::string second(length / 2 + 1, 'b');
            SourceBuffer buffer;
            buffer.setText(first + end + second + end + first);
            ASSERT_EQ(buffer.lineCount(), 3u) << length << ' ' << name;
            // The length is passed because the default one would cut the lines of 5000 characters
            // and more.
            EXPECT_EQ(buffer.line(0, length), first) << length << ' ' << name;
            EXPECT_EQ(buffer.line(1, length), second) << length << ' ' << name;
            EXPECT_EQ(buffer.line(2, length), first) << length << ' ' << name;
        }
    }
    // An LF far beyond a CR, and a CR far beyond an LF.
    SourceBuffer buffer;
    // The nearer end must win, whichever kind it is. After the first CR the next one is 200,003
    // characters away, behind two LFs; taking it first would merge three lines into one.
    buffer.setText("a\r" + std::string(100000, 'b') + "\nc\n" + std::string(100000, 'd') + "\re");
    EXPECT_EQ(buffer.lineCount(), 5u);
    EXPECT_EQ(buffer.line(2), "c");
    EXPECT_EQ(buffer.line(4), "e");
}

TEST(source_buffer, reads_lines_cut_to_the_asked_length) {
    SourceBuffer buffer;
    // The cut applies to what is returned, not to what is stored: the same line gives more
    // characters when more are asked for, and "next" is found after all 9000.
    buffer.setText(std::string(9000, 'x') + "\r\nnext");
    EXPECT_EQ(buffer.line(0).size(), SourceBuffer::MaxLineLength);
    EXPECT_EQ(buffer.line(0, SourceBuffer::MaxEncodedLineLength).size(), 8194u);
    EXPECT_EQ(buffer.line(1), "next");
    EXPECT_EQ(buffer.line(2), "");
    EXPECT_EQ(buffer.line(1000), "");
}

TEST(source_buffer, refuses_text_over_capacity_and_keeps_the_previous_one) {
    SourceBuffer buffer;
    buffer.setText("kept");
    EXPECT_EQ(errorMessageOf([&] { buffer.setText(std::string(SourceBuffer::Capacity + 1, 'a')); }),
              "Text exceeds memo capacity");
    EXPECT_EQ(buffer.line(0), "kept");
    // Exactly the capacity is accepted; the limit is inclusive.
    buffer.setText(std::string(SourceBuffer::Capacity, 'a'));
    EXPECT_EQ(buffer.text().size(), SourceBuffer::Capacity);

    // What follows the first NUL is not text, so it does not count.
    std::string large(SourceBuffer::Capacity + 1, 'a');
    // The same size was refused above. Here the text ends after three characters, so the size has
    // to be checked after the cut at the NUL.
    large[3] = '\0';
    buffer.setText(std::move(large));
    EXPECT_EQ(buffer.text(), "aaa");
}

TEST(source_buffer, loads_files_byte_for_byte) {
    TempFolder folder;
    SourceBuffer buffer;
    // The byte E8 alone is not valid UTF-8, and it has to arrive unchanged; the two LFs in a row
    // give an empty line.
    buffer.load(folder.write("in.txt", "uno\r\n\xe8 due\n\ntre"));
    EXPECT_EQ(linesOf(buffer), (std::vector<std::string>{"uno", "\xe8 due", "", "tre"}));
}

TEST(source_buffer, load_errors_name_the_full_path_and_keep_the_previous_text) {
    TempFolder folder;
    const auto missing = folder / "missing.txt";
    const auto large = folder.write("large.txt", std::string(SourceBuffer::Capacity + 1, 'a'));

    SourceBuffer buffer;
    buffer.setText("kept");
    EXPECT_EQ(errorMessageOf([&] { buffer.load(missing); }),
              "Cannot open file " + missing.string());
    // A folder exists but cannot be read as a file, and it is reported just like a missing one.
    EXPECT_EQ(errorMessageOf([&] { buffer.load(folder.path()); }),
              "Cannot open file " + folder.path().string());
    EXPECT_EQ(errorMessageOf([&] { buffer.load(large); }), "Text exceeds memo capacity");
    // Checked after three failures in a row, none of which may have touched the text.
    EXPECT_EQ(buffer.text(), "kept");
}

TEST(source_buffer, loads_a_file_of_exactly_the_capacity) {
    // Through the loading path, which reads one byte more than fits: as 8-bit text, and as UTF-16
    // text whose bytes, mark included, fill the capacity.
    TempFolder folder;
    SourceBuffer buffer;
    buffer.load(folder.write("full.txt", std::string(SourceBuffer::Capacity, 'a')));
    EXPECT_EQ(buffer.text().size(), SourceBuffer::Capacity);

    std::string utf16 = "\xFF\xFE";
    utf16.reserve(SourceBuffer::Capacity);
    // Each step adds one two-byte character after the two-byte mark, so the size lands on the
    // capacity exactly only if that is even.
    while (utf16.size() < SourceBuffer::Capacity)
        utf16 += "a\0"s;
    buffer.load(folder.write("full-utf16.txt", utf16));
    // The mark gives no text, and every two bytes after it give one character.
    EXPECT_EQ(buffer.text().size(), (SourceBuffer::Capacity - 2) / 2);
    // One more character is refused although the converted text would fill only about half the
    // capacity: the limit applies to the bytes of the file.
    EXPECT_EQ(errorMessageOf([&] { buffer.load(folder.write("over-utf16.txt", utf16 + "a\0"s)); }),
              "Text exceeds memo capacity");
}

TEST(source_buffer, reads_utf16_text_in_the_code_page) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The euro sign, U+20AC, is 80 in Windows-1252, while E8 keeps its value. In the last case the
    // zero byte inside 'a' (61 00) does not end the text; only a whole character 0 does. The
    // literals are split after the mark because a letter such as 'a' would be taken as a further
    // digit of the hexadecimal escape.
    const Case cases[] = {
        {"little-endian",
         "\xFF\xFE"
         "a\0\xE8\0\r\0\n\0\xAC\x20"s,
         "a\xE8\r\n\x80"},
        {"big-endian",
         "\xFE\xFF"
         "\0a\0\xE8\0\n\x20\xAC"s,
         "a\xE8\n\x80"},
        {"only the mark", "\xFF\xFE", ""},
        {"ends at the first character 0",
         "\xFF\xFE"
         "a\0\0\0b\0"s,
         "a"},
    };
    for (const Case& c : cases) {
        SourceBuffer buffer;
        buffer.setText(c.bytes);
        EXPECT_EQ(buffer.text(), c.text) << c.name;
    }
}

TEST(source_buffer, refuses_utf16_text_the_code_page_cannot_hold) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"outside the code page",
         "\xFF\xFE"
         "a\0\x42\x01"s,
         "Il carattere \"\xC5\x82\" (U+0142) della riga 1 del testo UTF-16 non esiste in "
         "Windows-1252"},
        {"beyond the first plane, on the third line",
         "\xFE\xFF\x00\x0D\x00\x0A\x00\x0A\xD8\x3D\xDE\x00"s,
         "Il carattere \"\xF0\x9F\x98\x80\" (U+1F600) della riga 3 del testo UTF-16 non "
         "esiste in Windows-1252"},
        {"odd length",
         "\xFF\xFE"
         "a\0b"s,
         "Il testo UTF-16 non è valido"},
        {"lone second half of a pair", "\xFF\xFE\x00\xDC"s, "Il testo UTF-16 non è valido"},
        {"first half of a pair at the end", "\xFF\xFE\x3D\xD8"s, "Il testo UTF-16 non è valido"},
        {"first half of a pair before a letter",
         "\xFF\xFE\x3D\xD8"
         "a\0"s,
         "Il testo UTF-16 non è valido"},
    };
    for (const Case& c : cases) {
        SourceBuffer buffer;
        buffer.setText("kept");
        EXPECT_EQ(errorMessageOf([&] { buffer.setText(c.bytes); }), c.message) << c.name;
        EXPECT_EQ(buffer.text(), "kept") << c.name;
    }
}

TEST(source_buffer, utf8_text_is_read_in_windows_1252) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-8", "gi\xc3\xa0 \xe2\x82\xac \xe2\x80\x9c\xe2\x80\x9d\xe2\x80\x99\r\n\xc3\x89",
         "gi\xe0 \x80 \x93\x94\x92\r\n\xc9"},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbfperch\xc3\xa9", "perch\xe9"},
        {"the byte-order mark alone", "\xef\xbb\xbf", ""},
        {"the five bytes Windows-1252 leaves undefined",
         "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d", "\x81\x8d\x8f\x90\x9d"},
        {"Windows-1252, not UTF-8", "perch\xe9 \x80", "perch\xe9 \x80"},
        {"a mark before text that is not UTF-8", "\xef\xbb\xbf\xe8", "\xe8"},
        {"plain ASCII", "ciao\n", "ciao\n"},
        {"UTF-8 up to a byte 0, not beyond", "\xc3\xa8\0\xe8"s, "\xe8"},
    };
    for (const Case& c : cases) {
        SourceBuffer buffer;
        buffer.setText(c.bytes);
        EXPECT_EQ(buffer.text(), c.text) << c.name;
    }

    // As they are, on request: the mark and the UTF-8 bytes stay.
    SourceBuffer bytes;
    bytes.setText("\xef\xbb\xbf\xc3\xa8", TextEncoding::Bytes);
    EXPECT_EQ(bytes.text(), "\xef\xbb\xbf\xc3\xa8");

    // The limit of a line counts the characters after conversion.
    std::string line;
    for (std::size_t i = 0; i < SourceBuffer::MaxLineLength; ++i)
        line += "\xc3\xa8";
    SourceBuffer long_;
    long_.setText(line + "x");
    EXPECT_EQ(long_.line(0), std::string(SourceBuffer::MaxLineLength, '\xe8'));
}

TEST(source_buffer, refuses_utf8_text_the_code_page_cannot_hold) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"outside the code page", "Caro Pawe\xc5\x82",
         "Il carattere \"\xc5\x82\" (U+0142) della riga 1 del testo UTF-8 non esiste in "
         "Windows-1252"},
        {"an emoji after CR LF, a lone CR and a lone LF", "a\r\nb\rc\n\xf0\x9f\x98\x80",
         "Il carattere \"\xf0\x9f\x98\x80\" (U+1F600) della riga 4 del testo UTF-8 non esiste in "
         "Windows-1252"},
        {"a C1 control Windows-1252 has no byte for", "\xc2\x80",
         "Il carattere \"\xc2\x80\" (U+0080) della riga 1 del testo UTF-8 non esiste in "
         "Windows-1252"},
    };
    for (const Case& c : cases) {
        SourceBuffer buffer;
        buffer.setText("kept");
        EXPECT_EQ(errorMessageOf([&] { buffer.setText(c.bytes); }), c.message) << c.name;
        EXPECT_EQ(buffer.text(), "kept") << c.name;
    }
}

TEST(source_buffer, knows_whether_anything_followed_the_byte_0_it_ended_at) {
    const std::pair<std::string, bool> cases[] = {
        {"no byte 0", false},
        {"ends at\0"s, false},
        {"text\0after"s, true},
        {"\0\0"s, true},
        {"\xFF\xFE"
         "a\0\0\0"s,
         false},
        {"\xFF\xFE"
         "a\0\0\0b\0"s,
         true},
    };
    for (const auto& [bytes, cut] : cases) {
        SourceBuffer buffer;
        buffer.setText(bytes);
        EXPECT_EQ(buffer.cutAtNul(), cut) << bytes;
    }
}
