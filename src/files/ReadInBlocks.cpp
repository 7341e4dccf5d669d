// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadInBlocks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vestrano {

namespace {

// The blocks double from the first size up to the largest, which bounds the memory held beyond
// the text at any time.
constexpr std::size_t FirstBlockSize = 64 * 1024;
constexpr std::size_t LargestBlockSize = 1024 * 1024;

struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

} // namespace

std::string readInBlocks(const ReadSome& readSome, std::size_t limit) {
    // The text is read into blocks that never move, then copied into one string, each block
    // released as soon as it is copied. A string grown as it fills would hold its old and its new
    // buffer at once, up to twice the text; one reserved whole beforehand would claim the whole
    // limit from the address space, even for a few bytes.
    std::vector<Block> blocks;
    std::size_t total = 0;
    std::size_t blockSize = FirstBlockSize;
    bool ended = false;
    while (!ended && total < limit) {
        const std::size_t wanted = std::min(blockSize, limit - total);
        Block& block = blocks.emplace_back(Block{std::make_unique_for_overwrite<char[]>(wanted)});
        while (block.size < wanted) {
            const std::size_t count = readSome(block.bytes.get() + block.size, wanted - block.size);
            if (count == 0) {
                ended = true;
                break;
            }
            block.size += count;
        }
        total += block.size;
        blockSize = std::min(2 * blockSize, LargestBlockSize);
    }

    std::string text;
    text.reserve(total);
    for (Block& block : blocks) {
        text.append(block.bytes.get(), block.size);
        block.bytes.reset();
    }
    return text;
}

std::string readFirstLine(const ReadSome& readSome, std::size_t limit) {
    constexpr std::size_t ChunkSize = 4096;
    std::string text;
    while (text.size() < limit) {
        const std::size_t start = text.size();
        text.resize(std::min(limit, start + ChunkSize));
        const std::size_t count = readSome(text.data() + start, text.size() - start);
        text.resize(start + count);
        if (count == 0 || text.find_first_of("\r\n", start) != std::string::npos)
            break;
    }
    return text;
}

} // namespace vestrano
