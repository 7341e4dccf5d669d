// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileAttributes.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <acl/libacl.h>
#include <cerrno>
#include <optional>
#include <string>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace vestrano {

namespace fs = std::filesystem;

#ifdef _WIN32

// ReplaceFileW carries the replaced file's security descriptor over when it moves the new file
// in. Its attributes (read-only aside: such a file is not written) and creation time are given to
// the new file here too, as not every implementation of ReplaceFileW carries them (Wine's does
// not).
bool carryOverAttributes(int fd, const fs::path& from) {
    constexpr DWORD Carried = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                              FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
    WIN32_FILE_ATTRIBUTE_DATA old;
    if (!GetFileAttributesExW(from.c_str(), GetFileExInfoStandard, &old))
        return false;
    FILE_BASIC_INFO basic = {}; // a time of 0 is left as it is
    basic.CreationTime.LowPart = old.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = static_cast<LONG>(old.ftCreationTime.dwHighDateTime);
    basic.FileAttributes =
        (old.dwFileAttributes & Carried) ? old.dwFileAttributes & Carried : FILE_ATTRIBUTE_NORMAL;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
}

#else

namespace {

// The bytes that `get(buffer, size)` fills in, asked for in a buffer of the size it first
// reports (with a null buffer), and again if they grew meanwhile; nothing when it fails.
template <typename Get> std::optional<std::string> readGrowing(Get get) {
    std::string bytes;
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t read = get(bytes.data(), bytes.size());
        if (read >= 0) {
            bytes.resize(static_cast<std::size_t>(read));
            return bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// The extended attributes the process may read: user.* for everyone, trusted.* and security.*
// as far as it is allowed, and any other form of access control list (NFSv4's system.nfs4_acl).
// The POSIX access control list is copied on its own.
bool copyExtendedAttributes(int fd, const fs::path& from) {
    const auto names = readGrowing([&from](char* buffer, std::size_t size) {
        return ::listxattr(from.c_str(), buffer, size);
    });
    if (!names)
        return errno == ENOTSUP; // a file system without them
    for (std::size_t start = 0; start < names->size();) {
        const std::string name(names->c_str() + start);
        start += name.size() + 1;
        if (name == "system.posix_acl_access" || name == "system.posix_acl_default")
            continue;
        const auto value = readGrowing([&](char* buffer, std::size_t size) {
            return ::getxattr(from.c_str(), name.c_str(), buffer, size);
        });
        if (!value && errno == ENODATA)
            continue; // removed since the listing
        if (!value || ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    return true;
}

// Only root may give a file away, and only to a group it is in may anyone else give it: a file
// that cannot have the old one's owner and group cannot replace it.
bool copyOwnerAndMode(int fd, const struct stat& old) {
    struct stat now;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        (::fstat(fd, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid))
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Set after the permissions: with named users or groups in it, the list's mask is what the
// permissions show as the group's, and the group's own entry lives in the list alone.
bool copyAccessControlList(int fd, const fs::path& from) {
    const acl_t list = ::acl_get_file(from.c_str(), ACL_TYPE_ACCESS);
    if (!list)
        return errno == ENOTSUP; // a file system without them: the permissions say it all
    const bool copied =
        ::acl_set_fd(fd, list) == 0 || (errno == ENOTSUP && ::acl_equiv_mode(list, nullptr) == 0);
    ::acl_free(list);
    return copied;
}

} // namespace

bool carryOverAttributes(int fd, const fs::path& from) {
    struct stat status;
    return ::stat(from.c_str(), &status) == 0 && copyExtendedAttributes(fd, from) &&
           copyOwnerAndMode(fd, status) && copyAccessControlList(fd, from);
}

#endif

} // namespace vestrano
