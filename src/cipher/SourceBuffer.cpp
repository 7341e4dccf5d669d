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

// Whether a UTF-16 text, its byte-order mark left out, has anything after its first character 0.
bool utf16HasMoreAfterNul(std::string_view units) {
    for (std::size_t at = 0; at + 1 < units.size(); at += 2) {
        if (units[at] == '\0' && units[at + 1] == '\0')
            return at + 2 < units.size();
    }
    return false;
}

} // namespace

void SourceBuffer::load(const std::filesystem::path& path, TextEncoding encoding) {
    // One byte more than fits tells a full buffer from an overfull one.
    setText(readFileHead(path, Capacity + 1), encoding);
}

void SourceBuffer::setText(std::string bytes, TextEncoding encoding) {
    bool cutAtNul = false;
    bool converted = false;
    // What Windows' Notepad saves as "Unicode": read as the 8-bit text it would be in the code
    // page, since cutting it at its first byte 0 would leave a character or two.
    if (const auto order = utf16ByteOrder(bytes)) {
        if (bytes.size() > Capacity)
            throw Error::textExceedsCapacity();
        const std::string_view units = std::string_view(bytes).substr(2);
        cutAtNul = utf16HasMoreAfterNul(units);
        bytes = utf16ToWindows1252(units, *order);
        converted = true;
    }
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        const auto end = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
        cutAtNul = end + 1 < bytes.size();
        bytes.resize(end);
    }
    if (bytes.size() > Capacity)
        throw Error::textExceedsCapacity();
    if (encoding == TextEncoding::System && !converted) {
        // What a Linux editor saves, and Notepad's "UTF-8": its characters in the code page. Text
        // that is not UTF-8 is taken as the code page's already; plain ASCII is the same either way.
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (bytes.starts_with(byteOrderMark))
            bytes.erase(0, byteOrderMark.size());
        const bool beyondAscii = std::ranges::any_of(
            bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (beyondAscii && isUtf8(bytes))
            bytes = utf8TextToWindows1252(bytes);
    }
    m_text = std::move(bytes);
    m_cutAtNul = cutAtNul;
    m_lineStarts.clear();
}

void SourceBuffer::clear() {
    m_text.clear();
    m_cutAtNul = false;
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
