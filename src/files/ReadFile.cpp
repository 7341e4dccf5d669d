// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file whole, or its first line, up to a limit.
#include "ReadFile.h"

#include "Error.h"
#include "FileDescriptor.h"
#include "Paths.h"
#include "ReadInBlocks.h"
#include "RetryOnInterrupt.h"

#include <algorithm>
#include <cstdint>

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace vestrano {

namespace fs = std::filesystem;

namespace {

// Asks for a large buffer to be backed by huge pages where the system offers them, before it is
// first touched: a 64 MiB file then lands in a few dozen fresh pages instead of thousands, each of
// which the system must map and clear, and loads several times faster.
void adviseLargeBuffer([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HugePage = 2 * 1024 * 1024;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (start + size) & ~(HugePage - 1);
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

Descriptor openFileForReading(const fs::path& path) {
    Descriptor file = openForReading(path);
    if (!file || isFolder(file.get()))
        throw Error::cannotOpenFile(displayPath(path));
    return file;
}

/// Reads what is there, up to `size` bytes: 0 at the end; throws "Stream read error".
std::size_t readOrThrow(const Descriptor& file, char* data, std::size_t size) {
    const long long count = retryOnInterrupt([&] { return readSome(file.get(), data, size); });
    if (count < 0)
        throw Error::streamReadError();
    return static_cast<std::size_t>(count);
}

} // namespace

std::string readFileHead(const fs::path& path, std::size_t limit) {
    const Descriptor file = openFileForReading(path);

    // A regular file is read into a buffer one byte larger than the file, so that the read that
    // meets its end needs no second buffer; anything else grows as it comes.
    const long long size = regularFileSize(file.get());
    if (size < 0) {
        return readInBlocks(
            [&file](char* data, std::size_t wanted) { return readOrThrow(file, data, wanted); },
            limit);
    }
    const std::size_t initialSize =
        std::min<std::size_t>(static_cast<std::size_t>(size) + 1, limit);
    std::string bytes;
    bytes.reserve(initialSize);
    adviseLargeBuffer(bytes.data(), initialSize);
    bytes.resize(initialSize);
    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == bytes.size())
            bytes.resize(std::min(limit, bytes.size() * 2));
        const std::size_t count = readOrThrow(file, bytes.data() + filled, bytes.size() - filled);
        if (count == 0)
            break;
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

std::string readFileFirstLine(const fs::path& path, std::size_t limit) {
    const Descriptor file = openFileForReading(path);
    return readFirstLine(
        [&file](char* data, std::size_t wanted) { return readOrThrow(file, data, wanted); }, limit);
}

} // namespace vestrano
