// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadInBlocks.h"
#include "ErrorMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace vestrano;

namespace {

// A source of `text` that hands out at most `piece` bytes a read, like a pipe, and that would
// have more to give after its end, like a terminal after Ctrl-D.
struct PipeLike {
    std::string text;
    std::size_t piece;
    std::size_t position = 0;
    std::size_t furthestAsked = 0; // how far into the text the reads asked to go
    int readsAfterEnd = 0;

    std::size_t operator()(char* data, std::size_t size) {
        furthestAsked = std::max(furthestAsked, position + size);
        if (position == text.size()) {
            ++readsAfterEnd;
            text += "more";
            return 0;
        }
        const std::size_t count = std::min({size, piece, text.size() - position});
        std::memcpy(data, text.data() + position, count);
        position += count;
        return count;
    }
};

std::string sample(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(i * 7 + i / 251);
    return text;
}

} // namespace

TEST(read_in_blocks, reads_every_byte_up_to_the_end_or_the_limit_and_asks_for_no_more) {
    constexpr std::size_t Mebibyte = 1024 * 1024;
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t piece;
        std::size_t limit;
    };
    const Case cases[] = {
        {"empty", 0, 4096, 100},
        {"five bytes, one at a time", 5, 1, 100},
        {"exactly the first block", 64 * 1024, 65536, 10 * Mebibyte},
        {"several blocks in odd pieces", 3 * Mebibyte + 5, 4093, 10 * Mebibyte},
        {"exactly the limit", 2 * Mebibyte, 65536, 2 * Mebibyte},
        {"over the limit by one", 2 * Mebibyte + 1, 65536, 2 * Mebibyte},
        {"far over the limit", 5 * Mebibyte, 65536, 2 * Mebibyte + 1},
    };
    for (const Case& c : cases) {
        PipeLike source{sample(c.size), c.piece};
        const std::string expected = source.text.substr(0, c.limit);
        const std::string text = readInBlocks(std::ref(source), c.limit);
        EXPECT_EQ(text.size(), expected.size()) << c.name;
        EXPECT_TRUE(text == expected) << c.name;
        EXPECT_LE(source.furthestAsked, c.limit) << c.name;
        EXPECT_LE(source.readsAfterEnd, 1) << c.name;
    }
}

TEST(read_in_blocks, a_failed_read_ends_it_with_its_error) {
    int reads = 0;
    const auto failing = [&reads](char*, std::size_t size) -> std::size_t {
        if (++reads == 3)
            throw Error::streamReadError();
        return std::min<std::size_t>(size, 10);
    };
    EXPECT_EQ(errorMessageOf([&] { readInBlocks(failing, 1000); }), "Stream read error");
}
