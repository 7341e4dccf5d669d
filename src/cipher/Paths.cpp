// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Paths: from the user's text, made absolute, and with their symbolic links followed.
#include "Paths.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vestrano {

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32

constexpr int MaxLinks = 40; // the links Linux follows in one path (MAXSYMLINKS)

// A link that another user left in a folder that everyone may write to but only owners delete
// from (the sticky bit, as on /tmp) is not followed: it could send the save wherever that user
// chose. This is the rule of Linux's fs.protected_symlinks, kept whatever that setting says.
bool mayFollow(const fs::path& link, const fs::path& folder) {
    struct stat linkStatus, folderStatus;
    if (::lstat(link.c_str(), &linkStatus) != 0 || ::stat(folder.c_str(), &folderStatus) != 0)
        return false;
    const bool shared = (folderStatus.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folderStatus.st_uid;
}

#endif

} // namespace

fs::path absolutePath(const fs::path& path) {
#ifdef _WIN32
    const std::wstring& name = path.native();
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size =
            GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (size == 0)
            return path;
        if (size < full.size()) {
            full.resize(size);
            return full;
        }
        full.resize(size); // too small: `size` counts the terminating null too
    }
#else
    std::error_code ignored;
    fs::path full = fs::absolute(path, ignored);
    return full.empty() ? path : full;
#endif
}

std::string displayPath(const fs::path& path) {
    fs::path full = absolutePath(path);
    const std::u8string text = full.make_preferred().u8string();
    return {text.begin(), text.end()};
}

fs::path pathFromUtf8(std::string_view text) {
#ifdef _WIN32
    return fs::path(std::u8string(text.begin(), text.end()));
#else
    return fs::path(std::string(text)); // the bytes as they are, whatever they encode
#endif
}

// The file that a save to `path` writes: `path` made absolute, with every symbolic link in it
// followed as the system follows them, or nothing where the system would refuse to: more than
// MaxLinks links (a loop, for one), or a link that `mayFollow` forbids. What does not exist yet is
// kept as written, so a link to a file that does not exist leads to that file.
std::optional<fs::path> followLinks(const fs::path& path) {
#ifdef _WIN32
    // Windows makes the path absolute itself, in each form it takes: "z:name" on the current
    // folder of drive Z, "\\?\" and "\\.\" as they are, a share's "\\server\share". The
    // standard library's path knows none of the last three, and reads no link on Windows, so the
    // walk below would have none to follow.
    fs::path full = absolutePath(path);
    const std::wstring& text = full.native();
    if (text.empty() || text.back() == L'\\' || text.back() == L'/')
        return std::nullopt; // a folder, never a file
    return full;
#else
    std::error_code error;
    fs::path resolved = path.is_absolute() ? path.root_path() : fs::current_path(error);
    std::vector<fs::path> pending; // the parts still to walk, the next one last
    const auto walkLater = [&pending](const fs::path& parts) {
        const fs::path relative = parts.relative_path();
        for (auto part = relative.end(); part != relative.begin();)
            pending.push_back(*--part);
    };
    walkLater(path);
    for (int links = 0; !error && !pending.empty();) {
        const fs::path part = std::move(pending.back());
        pending.pop_back();
        if (part.empty() || part == "." || part == "..") {
            if (pending.empty())
                return std::nullopt; // a folder, never a file
            if (part == "..")
                resolved = resolved.parent_path(); // exact: `resolved` holds no link
            continue;
        }
        fs::path next = resolved / part;
        if (!fs::is_symlink(fs::symlink_status(next, error))) {
            resolved = std::move(next);
            error.clear(); // what does not exist is created or refused later
            continue;
        }
        if (++links > MaxLinks || !mayFollow(next, resolved))
            return std::nullopt;
        const fs::path target = fs::read_symlink(next, error);
        if (target.has_root_path())
            resolved = fs::absolute(target.root_path(), error);
        walkLater(target);
    }
    if (error)
        return std::nullopt;
    return resolved;
#endif
}

} // namespace vestrano
