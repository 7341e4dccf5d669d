// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace vestrano {

/// The running position in the key. One cursor serves a whole run: it is carried from line to
/// line and never reset in between, so the key is used 1, 2, ..., n, 1, 2, ... over all the
/// characters of all the lines.
class KeyCursor {
public:
    /// The 1-based position of the key character used last; 0 before the run's first character.
    std::size_t position() const { return m_position; }

    /// Moves on to the next key character (back to the first after the last) and returns its code.
    unsigned char advance(std::string_view key) {
        m_position = m_position < key.size() ? m_position + 1 : 1;
        return static_cast<unsigned char>(key[m_position - 1]);
    }

private:
    std::size_t m_position = 0;
};

} // namespace vestrano
