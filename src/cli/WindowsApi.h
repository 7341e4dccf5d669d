// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows only: an owner of a system handle, and text between UTF-8 and Windows' UTF-16.

#include <string>
#include <string_view>

#include <windows.h>

namespace vestrano::cli {

// Closes a system handle when its owner leaves scope, and converts text by asking Windows for the
// length first, then filling a string of exactly that size.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid())
            CloseHandle(m_handle);
    }
    // CreateFileW reports failure with this value, not null.
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

inline std::string toUtf8(std::wstring_view text) {
    // Windows rejects a zero length, so empty text is answered here.
    if (text.empty())
        return {};
    // The length passed leaves out a terminator, so none is counted: L"è" is one unit and gives
    // size 2.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

inline std::wstring toUtf16(std::string_view text) {
    if (text.empty())
        return {};
    // Counted in UTF-16 units, not characters: the four UTF-8 bytes of one emoji give 2.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

} // namespace vestrano::cli
