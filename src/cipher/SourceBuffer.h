// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Windows1252.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vestrano {

/// The text a run reads: a whole file, as Windows-1252 text, split into lines at CR LF, a lone CR
/// or a lone LF (LF then CR is two line ends). Lines are never wrapped.
class SourceBuffer {
public:
    /// The largest text a buffer holds, in bytes.
    static constexpr std::size_t Capacity = 128 * 1024 * 1024;
    /// A line is read as at most this many characters...
    static constexpr std::size_t MaxLineLength = 4096;
    /// ...and an encoded line, a salt pair and a pair for each of them, as at most this many.
    static constexpr std::size_t MaxEncodedLineLength = 2 + 2 * MaxLineLength;

    /// Replaces the text with the file's; throws "Cannot open file %s", "Stream read error",
    /// "Text exceeds memo capacity" or what setText throws, keeping the previous text.
    void load(const std::filesystem::path& path,
              TextEncoding encoding = TextEncoding::System);

    /// Replaces the text with `bytes` up to the first byte 0. Read as TextEncoding::System, a
    /// UTF-8 byte-order mark is dropped and UTF-8 or UTF-16 text converted to Windows-1252
    /// (anything else is taken as Windows-1252 already). Throws "Text exceeds memo capacity" or,
    /// for a character Windows-1252 lacks, a message naming it, keeping the previous text.
    void setText(std::string bytes, TextEncoding encoding = TextEncoding::System);

    void clear();
    std::string_view text() const { return m_text; }
    bool empty() const { return m_text.empty(); }
    /// Whether anything followed the byte 0 (or UTF-16 character 0) that ended the text.
    bool cutAtNul() const { return m_cutAtNul; }

    /// Line `index`, counted from 0, cut to `maxLength` characters; an empty line past the last.
    std::string_view line(std::size_t index, std::size_t maxLength = MaxLineLength) const;

    std::size_t lineCount() const;
    /// Whether there is a line `index`, counted from 0; the text is looked at no further than its
    /// start, so asking about the twelfth line of a large file costs twelve lines.
    bool hasLine(std::size_t index) const { return findLineStart(index); }

private:
    bool findLineStart(std::size_t index) const;

    std::string m_text;
    bool m_cutAtNul = false;
    // The starts of the lines found so far. Runs read only the first few lines of what may be a
    // very large text, so the text is split lazily, as far as it has been read.
    mutable std::vector<std::size_t> m_lineStarts;
};

} // namespace vestrano
