// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardInput.h"

#include "Error.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace vestrano::cli {

namespace {

// The blocks double from the first size up to the largest, which is the most memory held beyond
// the text at any time.
constexpr std::size_t FirstBlockSize = 64 * 1024;
constexpr std::size_t LargestBlockSize = 1024 * 1024;

struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

} // namespace

std::string readStandardInput(std::size_t limit) {
    // The text is read into blocks that never move, then copied into one string, each block
    // released as soon as it is copied. A string grown as it fills would hold its old and its new
    // buffer at once, up to twice the text; a string reserved whole beforehand would claim the
    // whole limit from the address space at once, even for a few bytes.
    std::vector<Block> blocks;
    std::size_t total = 0;
    std::size_t blockSize = FirstBlockSize;
    bool ended = false;
    while (!ended && total < limit) {
        const std::size_t wanted = std::min(blockSize, limit - total);
        Block& block = blocks.emplace_back(Block{std::make_unique_for_overwrite<char[]>(wanted)});
        while (block.size < wanted) {
            const std::size_t count =
                std::fread(block.bytes.get() + block.size, 1, wanted - block.size, stdin);
            block.size += count;
            if (std::ferror(stdin))
                throw Error::streamReadError();
            // A short count is the end. Asking again would wait for more at a terminal, where
            // the end (Ctrl-D) is not kept for the next read.
            if (std::feof(stdin)) {
                ended = true;
                break;
            }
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

} // namespace vestrano::cli
