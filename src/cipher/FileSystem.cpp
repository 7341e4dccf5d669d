// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include "Error.h"
#include "ReadInBlocks.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace vestrano {

namespace fs = std::filesystem;

namespace {

/// Owns an open file descriptor (on Windows one of the C run-time's, over its HANDLE) and closes
/// it.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Descriptor() { close(); }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

    /// Closes it now. False when the system reports an error, which on some file systems (NFS) is
    /// the first news that data could not be written.
    bool close();

private:
    int m_fd;
};

// The few calls that differ between the platforms.

#ifdef _WIN32

constexpr int MaxLinks = 63; // the reparse points Windows follows in one path

bool Descriptor::close() {
    return m_fd < 0 || _close(std::exchange(m_fd, -1)) == 0;
}

Descriptor openWith(const fs::path& path, int flags, int sharing) {
    int fd = -1;
    _wsopen_s(&fd, path.c_str(), flags | _O_BINARY | _O_NOINHERIT, sharing, _S_IREAD | _S_IWRITE);
    return Descriptor(fd);
}

// Opened without sharing: a file another program is writing cannot be loaded half-way.
Descriptor openForReading(const fs::path& path) {
    return openWith(path, _O_RDONLY, _SH_DENYWR);
}
Descriptor createNew(const fs::path& path, int) {
    return openWith(path, _O_WRONLY | _O_CREAT | _O_EXCL, _SH_DENYRW);
}
Descriptor openExisting(const fs::path& path) {
    return openWith(path, _O_WRONLY, _SH_DENYRW);
}

// Windows has no unnamed files: the new content always goes to a named one first.
Descriptor createUnnamedIn(const fs::path&, int) {
    return Descriptor();
}
bool giveName(const Descriptor&, const fs::path&) {
    return false;
}

bool isFolder(int fd) {
    struct _stat64 status;
    return _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFDIR);
}

long long regularFileSize(int fd) {
    struct _stat64 status;
    return _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFREG) ? status.st_size : -1;
}

long long readSome(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}
long long writeSome(int fd, const char* buffer, std::size_t size) {
    return _write(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}
bool truncateTo(int fd, std::size_t size) {
    return _chsize_s(fd, static_cast<long long>(size)) == 0;
}
bool syncFile(int fd) {
    return _commit(fd) == 0;
}

bool mayWrite(const fs::path& path) {
    return _waccess_s(path.c_str(), 2) == 0;
}
bool mayFollow(const fs::path&, const fs::path&) {
    return true;
}
bool folderRefusesNewFiles() {
    return errno == EACCES;
}
bool hasOtherNames(const fs::path& path) {
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool linked =
        GetFileInformationByHandle(handle, &information) && information.nNumberOfLinks > 1;
    CloseHandle(handle);
    return linked;
}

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

// The replaced file's security descriptor, attributes, creation time and short name stay; a file
// that does not exist yet is simply moved in, and keeps what the folder gave it on creation.
bool moveOver(const fs::path& from, const fs::path& to) {
    if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr))
        return true;
    return GetLastError() == ERROR_FILE_NOT_FOUND &&
           MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void syncFolder(const fs::path&) {}

#else

constexpr int MaxLinks = 40; // the links Linux follows in one path (MAXSYMLINKS)

bool Descriptor::close() {
    return m_fd < 0 || ::close(std::exchange(m_fd, -1)) == 0;
}

Descriptor openForReading(const fs::path& path) {
    return Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}
Descriptor createNew(const fs::path& path, int mode) {
    return Descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
}
Descriptor openExisting(const fs::path& path) {
    return Descriptor(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
}

// A file with no name in `folder` (see open(2), O_TMPFILE), or none where the system or the file
// system has no such files. It is given a name through /proc, which must be there.
Descriptor createUnnamedIn([[maybe_unused]] const fs::path& folder, [[maybe_unused]] int mode) {
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) == 0)
        return Descriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
#endif
    return Descriptor();
}
bool giveName(const Descriptor& file, const fs::path& name) {
    const std::string self = std::string("/proc/self/fd/").append(std::to_string(file.get()));
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool isFolder(int fd) {
    struct stat status;
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

long long regularFileSize(int fd) {
    struct stat status;
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : -1;
}

long long readSome(int fd, char* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
long long writeSome(int fd, const char* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}
bool truncateTo(int fd, std::size_t size) {
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}
bool syncFile(int fd) {
    return ::fsync(fd) == 0;
}

bool mayWrite(const fs::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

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

bool folderRefusesNewFiles() {
    return errno == EACCES || errno == EPERM;
}

bool hasOtherNames(const fs::path& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && status.st_nlink > 1;
}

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

bool carryOverAttributes(int fd, const fs::path& from) {
    struct stat status;
    return ::stat(from.c_str(), &status) == 0 && copyExtendedAttributes(fd, from) &&
           copyOwnerAndMode(fd, status) && copyAccessControlList(fd, from);
}

bool moveOver(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void syncFolder(const fs::path& folder) {
    const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle)
        ::fsync(handle.get());
}

#endif

// The file that a save to `path` writes: `path` made absolute, with every symbolic link in it
// followed as the system follows them, or nothing where the system would refuse to: more than
// MaxLinks links (a loop, for one), or a link that `mayFollow` forbids. What does not exist yet is
// kept as written, so a link to a file that does not exist leads to that file.
std::optional<fs::path> followLinks(const fs::path& path) {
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
}

// A hidden name beside `target`, ".NAME.NUMBER.tmp", with NAME cut short where needed (never
// inside a character) so that the whole stays within the 255 characters a name may have.
fs::path hiddenNameBeside(const fs::path& target, unsigned number) {
    constexpr std::size_t NameMax = 255;
    std::string suffix(1, '.');
    suffix.append(std::to_string(number)).append(".tmp");

    const fs::path::string_type name = target.filename().native();
    std::size_t kept = std::min(name.size(), NameMax - 1 - suffix.size());
    const auto insideCharacter = [](auto unit) {
        if constexpr (sizeof unit == 1)
            return (static_cast<unsigned char>(unit) & 0xC0) == 0x80; // a UTF-8 continuation
        else
            return unit >= 0xDC00 && unit <= 0xDFFF; // the second half of a UTF-16 pair
    };
    while (kept > 0 && kept < name.size() && insideCharacter(name[kept]))
        --kept;
    fs::path::string_type hidden(1, '.');
    hidden.append(name, 0, kept).append(fs::path(suffix).native());
    return target.parent_path() / hidden;
}

// Calls `create` with fresh hidden names beside `target` until one is free; returns the name that
// `create` took, or an empty path with errno telling why the last one failed.
template <typename Create> fs::path withHiddenName(const fs::path& target, Create create) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path name = hiddenNameBeside(target, entropy() % 1000000000);
        if (create(name))
            return name;
        if (errno != EEXIST)
            break;
    }
    return {};
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const long long written = writeSome(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The one save that is not atomic, for a file the user may write in a folder that refuses new
// files: the file is overwritten from its start, cut to the new length and synced.
void rewriteInPlace(const fs::path& path, const fs::path& target, std::string_view contents) {
    Descriptor file = openExisting(target);
    if (!file)
        throw Error::cannotCreateFile(path);
    if (!writeAll(file.get(), contents) || !truncateTo(file.get(), contents.size()) ||
        !syncFile(file.get()) || !file.close())
        throw Error::streamWriteError();
}

// Asks for a large buffer to be backed by huge pages where the system offers them, before it is
// first touched: a 64 MiB file then lands in a few dozen fresh pages instead of thousands, each of
// which the system must map and clear, and loads several times faster.
void adviseLargeBuffer([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HugePage = 2 * 1024 * 1024;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (start + size) & ~(HugePage - 1);
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

} // namespace

fs::path pathFromUtf8(std::string_view text) {
#ifdef _WIN32
    return fs::path(std::u8string(text.begin(), text.end()));
#else
    return fs::path(std::string(text)); // the bytes as they are, whatever they encode
#endif
}

std::string readFileHead(const fs::path& path, std::size_t limit) {
    const Descriptor file = openForReading(path);
    if (!file || isFolder(file.get()))
        throw Error::cannotOpenFile(path);

    // A regular file is read into a buffer one byte larger than the file, so that the read that
    // meets its end needs no second buffer; anything else grows as it comes.
    const long long size = regularFileSize(file.get());
    if (size < 0) {
        return readInBlocks(
            [&file](char* data, std::size_t wanted) -> std::size_t {
                long long count;
                while ((count = readSome(file.get(), data, wanted)) < 0 && errno == EINTR) {
                }
                if (count < 0)
                    throw Error::streamReadError();
                return static_cast<std::size_t>(count);
            },
            limit);
    }
    const std::size_t initialSize =
        std::min<std::size_t>(static_cast<std::size_t>(size) + 1, limit);
    std::string bytes;
    bytes.reserve(initialSize);
    adviseLargeBuffer(bytes.data(), initialSize);
    bytes.resize(initialSize);
    std::size_t filled = 0;
    while (filled < limit) {
        if (filled == bytes.size())
            bytes.resize(std::min(limit, bytes.size() * 2));
        const long long count = readSome(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw Error::streamReadError();
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

void replaceFile(const fs::path& path, std::string_view contents) {
    // 1. The file to replace, found as the system finds it: a regular file the user may write, or
    //    none yet.
    const std::optional<fs::path> target = followLinks(path);
    std::error_code error;
    const fs::file_status status = target ? fs::symlink_status(*target, error) : fs::file_status();
    const bool exists = fs::exists(status);
    if (!target || (exists && (!fs::is_regular_file(status) || !mayWrite(*target))))
        throw Error::cannotCreateFile(path);

    // 2. A new file in the same folder: without a name where the system allows it, else under a
    //    hidden one. A folder that refuses new files leaves one way only: writing in place. So does
    //    a file with several names, which stays one file and shows the new content under each of
    //    them. A new file that replaces another is its owner's alone until it has that one's
    //    permissions.
    if (exists && hasOtherNames(*target))
        return rewriteInPlace(path, *target, contents);
    const fs::path folder = target->parent_path();
    const int creationMode = exists ? 0600 : 0666; // 0666 lets the umask decide, as for any file
    Descriptor file = createUnnamedIn(folder, creationMode);
    fs::path named; // the name the new file has so far, removed again if the save fails
    if (!file)
        named = withHiddenName(*target, [&file, creationMode](const fs::path& name) {
            file = createNew(name, creationMode);
            return static_cast<bool>(file);
        });
    if (!file) {
        if (exists && folderRefusesNewFiles())
            return rewriteInPlace(path, *target, contents);
        throw Error::cannotCreateFile(path);
    }

    try {
        // 3. The content, synced, under the replaced file's owner, permissions, access control list
        //    and extended attributes. What cannot be carried over would leave the file open to
        //    others, or no longer its owner's: the file is then written in place instead.
        if (exists && !carryOverAttributes(file.get(), *target)) {
            file = Descriptor();
            std::error_code ignored;
            if (!named.empty())
                fs::remove(std::exchange(named, {}), ignored);
            return rewriteInPlace(path, *target, contents);
        }
        if (!writeAll(file.get(), contents) || !syncFile(file.get()))
            throw Error::streamWriteError();
        // 4. A name: the target's own if it does not exist yet, else a hidden one beside it.
        if (named.empty() && !exists && giveName(file, *target))
            named = *target;
        if (named.empty())
            named = withHiddenName(*target,
                                   [&file](const fs::path& name) { return giveName(file, name); });
        if (named.empty())
            throw Error::cannotCreateFile(path);
        // 5. Closed (where a write may still fail), and moved over the old file.
        if (!file.close())
            throw Error::streamWriteError();
        if (named != *target && !moveOver(named, *target))
            throw Error::cannotCreateFile(path);
    } catch (...) {
        std::error_code ignored;
        if (!named.empty())
            fs::remove(named, ignored);
        throw;
    }
    syncFolder(folder);
}

} // namespace vestrano
