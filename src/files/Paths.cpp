// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Paths: from the user's text, made absolute, and with their symbolic links followed.
#include "Paths.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vestrano {

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32

constexpr int MaxLinks = 40; // the links Linux follows in one path (MAXSYMLINKS)

// A folder that everyone may write to but only owners delete from (the sticky bit, as on /tmp).
bool isSharedSticky(const struct stat& folder) {
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// What another user left in such a folder, a link or a file, could send the save wherever that
// user chose, or hand that user what it writes: it is neither followed nor written unless the
// saver or the folder's owner owns it. These are the rules of Linux's fs.protected_symlinks and
// fs.protected_regular, kept whatever those settings say.
bool mayUse(const struct stat& entry, const struct stat& folder) {
    return !isSharedSticky(folder) || entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

// The folder `name` in the one open as `at`, opened for walking only (no right to read it needed).
Descriptor openFolder(int at, const char* name) {
    return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The text of the link `name` in the folder open as `at`.
std::optional<fs::path> readLink(int at, const char* name, std::size_t size) {
    std::string target(size + 1, '\0');
    const ssize_t length = ::readlinkat(at, name, target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) > size)
        return std::nullopt; // gone, or changed meanwhile
    target.resize(static_cast<std::size_t>(length));
    return fs::path(std::move(target));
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

// The file that a save to `path` writes, with every symbolic link in it followed as the system
// follows them, or nothing where the system would refuse to: more than MaxLinks links (a loop,
// for one), a part before the last that is missing or no folder, or a link or file that `mayUse`
// forbids. What does not exist yet is kept as written, so a link to a file that does not exist
// leads to that file.
std::optional<FollowedPath> followLinks(const fs::path& path) {
#ifdef _WIN32
    // Windows makes the path absolute itself, in each form it takes: "z:name" on the current
    // folder of drive Z, "\\?\" and "\\.\" as they are, a share's "\\server\share". The
    // standard library's path knows none of the last three, and reads no link on Windows, so the
    // walk below would have none to follow.
    fs::path full = absolutePath(path);
    const std::wstring& text = full.native();
    if (text.empty() || text.back() == L'\\' || text.back() == L'/')
        return std::nullopt; // a folder, never a file
    return FollowedPath{std::move(full), Descriptor()};
#else
    // The walk goes from folder to folder as the system does, each one held open: `..` leads to
    // the parent of the folder reached, never to the text before it, and a part before the last
    // must be a folder that exists. The text of the path is kept too, where the system has no
    // /proc to name a folder by.
    std::error_code error;
    Descriptor folder = openFolder(AT_FDCWD, path.is_absolute() ? "/" : ".");
    fs::path text = path.is_absolute() ? path.root_path() : fs::current_path(error);
    if (!folder)
        return std::nullopt;
    std::vector<fs::path> pending; // the parts still to walk, the next one last
    const auto walkLater = [&pending](const fs::path& parts) {
        const fs::path relative = parts.relative_path();
        for (auto part = relative.end(); part != relative.begin();)
            pending.push_back(*--part);
    };
    walkLater(path);
    fs::path name; // the file's own, in `folder`
    for (int links = 0;;) {
        if (pending.empty())
            return std::nullopt; // a path of no parts: a folder, never a file
        const fs::path part = std::move(pending.back());
        pending.pop_back();
        if (part.empty() || part == "." || part == "..") {
            if (pending.empty())
                return std::nullopt; // a folder, never a file
            if (part == "..") {
                folder = openFolder(folder.get(), "..");
                text = text.parent_path();
                if (!folder)
                    return std::nullopt;
            }
            continue;
        }
        struct stat entry, folderStatus;
        const bool found = ::fstatat(folder.get(), part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
        if (::fstat(folder.get(), &folderStatus) != 0)
            return std::nullopt;
        if (found && S_ISLNK(entry.st_mode)) {
            if (++links > MaxLinks || !mayUse(entry, folderStatus))
                return std::nullopt;
            const auto target =
                readLink(folder.get(), part.c_str(), static_cast<std::size_t>(entry.st_size));
            if (!target)
                return std::nullopt;
            if (target->has_root_path()) {
                folder = openFolder(AT_FDCWD, "/");
                text = "/";
                if (!folder)
                    return std::nullopt;
            }
            walkLater(*target);
            continue;
        }
        if (pending.empty()) { // the file itself, which may not exist yet
            if (found && S_ISREG(entry.st_mode) && !mayUse(entry, folderStatus))
                return std::nullopt;
            text /= part;
            name = part;
            break;
        }
        if (!found || !S_ISDIR(entry.st_mode))
            return std::nullopt; // the system goes no further than a missing part or a file
        folder = openFolder(folder.get(), part.c_str());
        text /= part;
        if (!folder)
            return std::nullopt;
    }
    if (::access("/proc/self/fd", X_OK) != 0)
        return FollowedPath{std::move(text), std::move(folder)};
    fs::path viaFolder = "/proc/self/fd/" + std::to_string(folder.get());
    viaFolder /= name;
    return FollowedPath{std::move(viaFolder), std::move(folder)};
#endif
}

} // namespace vestrano
