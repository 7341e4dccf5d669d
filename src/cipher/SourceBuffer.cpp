// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceBuffer.h"

#include "Error.h"
#include "ReadFile.h"
#include "Windows1252.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace vestrano {

namespace {

// Where the first CR or LF at or after `start` is, or npos. memchr looks for each of the two
// (find_first_of("\r\n") calls memchr on the pair for every byte), in windows that grow from a
// few hundred bytes, so that a text with CRs alone is not searched to its end for an LF at every
// line.
std::size_t findLineBreak(std::string_view text, std::size_t start = 0) {
    constexpr std::size_t FirstWindow = 256;
    constexpr std::size_t LargestWindow = 64 * 1024;
    for (std::size_t window = FirstWindow; start < text.size();
         window = std::min(2 * window, LargestWindow)) {
        const char* from = text.data() + start;
        const std::size_t length = std::min(window, text.size() - start);
        const auto* lineFeed = static_cast<const char*>(std::memchr(from, '\n', length));
        const std::size_t beforeLineFeed =
            lineFeed ? static_cast<std::size_t>(lineFeed - from) : length;
        if (const auto* carriageReturn =
                static_cast<const char*>(std::memchr(from, '\r', beforeLineFeed)))
            return carriageReturn - text.data();
        if (lineFeed)
            return lineFeed - text.data();
        start += length;
    }
    return std::string_view::npos;
}

// Where the line after the one starting at `start` begins; the text's size after the last line.
std::size_t nextLineStart(std::string_view text, std::size_t start) {
    const std::size_t lineBreak = findLineBreak(text, start);
    if (lineBreak == std::string_view::npos)
        return text.size();
    return lineBreak + (text.substr(lineBreak, 2) == "\r\n" ? 2 : 1);
}

} // namespace

void SourceBuffer::load(const std::filesystem::path& path) {
    // One byte more than fits tells a full buffer from an overfull one.
    setText(readFileHead(path, Capacity + 1));
}

void SourceBuffer::setText(std::string bytes) {
    // What Windows' Notepad saves as "Unicode": read as the 8-bit text it would be in the code
    // page, since cutting it at its first byte 0 would leave a character or two.
    if (const auto order = utf16ByteOrder(bytes)) {
        if (bytes.size() > Capacity)
            throw Error::textExceedsCapacity();
        bytes = utf16ToWindows1252(std::string_view(bytes).substr(2), *order);
    }
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes.resize(static_cast<const char*>(nul) - bytes.data());
    if (bytes.size() > Capacity)
        throw Error::textExceedsCapacity();
    m_text = std::move(bytes);
    m_lineStarts.clear();
}

void SourceBuffer::clear() {
    m_text.clear();
    m_lineStarts.clear();
}

// Extends the index of line starts until it reaches line `index` or the end of the text.
bool SourceBuffer::findLineStart(std::size_t index) const {
    if (m_lineStarts.empty() && !m_text.empty())
        m_lineStarts.push_back(0);
    while (!m_lineStarts.empty() && m_lineStarts.size() <= index) {
        const std::size_t next = nextLineStart(m_text, m_lineStarts.back());
        if (next == m_text.size())
            break;
        m_lineStarts.push_back(next);
    }
    return index < m_lineStarts.size();
}

std::string_view SourceBuffer::line(std::size_t index, std::size_t maxLength) const {
    if (!findLineStart(index))
        return {};
    const std::string_view rest = std::string_view(m_text).substr(m_lineStarts[index]);
    const std::string_view head = rest.substr(0, maxLength);
    return head.substr(0, std::min(head.size(), findLineBreak(head)));
}

std::size_t SourceBuffer::lineCount() const {
    std::size_t count = 0;
    for (std::size_t start = 0; start < m_text.size(); start = nextLineStart(m_text, start))
        ++count;
    return count;
}

} // namespace vestrano
