// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Windows1252.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vestrano {

/// The lines a run writes, Windows-1252 text, saved each followed by CR LF and nothing else.
class OutputBuffer {
public:
    /// How the lines are saved: by default as systemText() gives them.
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    void append(std::string line) { m_lines.push_back(std::move(line)); }
    void clear() { m_lines.clear(); }
    const std::vector<std::string>& lines() const { return m_lines; }

    /// The bytes a saved file holds.
    std::string serialized() const;

    /// Replaces the file at `path` with the lines, atomically; throws "Cannot create file %s" or
    /// "Stream write error", leaving any previous file as it was.
    void save(const std::filesystem::path& path) const;

private:
    std::vector<std::string> m_lines;
    TextEncoding m_encoding = TextEncoding::System;
};

} // namespace vestrano
