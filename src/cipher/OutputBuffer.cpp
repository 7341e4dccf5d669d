// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputBuffer.h"

#include "ReplaceFile.h"

namespace vestrano {

std::string OutputBuffer::serialized() const {
    // Sized once: grown line by line, the bytes would be copied again at every doubling.
    std::size_t size = 0;
    for (const std::string& line : m_lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : m_lines) {
        bytes += line;
        bytes += "\r\n";
    }
    // Encoded lines are ASCII, which every encoding writes alike; decoded ones are text.
    return m_encoding == TextEncoding::System ? systemText(std::move(bytes)) : bytes;
}

void OutputBuffer::save(const std::filesystem::path& path) const {
    replaceFile(path, serialized());
}

} // namespace vestrano
