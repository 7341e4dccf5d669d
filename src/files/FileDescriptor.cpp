// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDescriptor.h"

#include "RetryOnInterrupt.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vestrano {

namespace fs = std::filesystem;

#ifdef _WIN32

bool Descriptor::close() {
    return m_fd < 0 || _close(std::exchange(m_fd, -1)) == 0;
}

namespace {

Descriptor openWith(const fs::path& path, int flags, int sharing) {
    int fd = -1;
    _wsopen_s(&fd, path.c_str(), flags | _O_BINARY | _O_NOINHERIT, sharing, _S_IREAD | _S_IWRITE);
    return Descriptor(fd);
}

} // namespace

// Shared for reading only: others may read the file meanwhile, but a file another program is
// writing cannot be opened, so it is never loaded half-way.
Descriptor openForReading(const fs::path& path) {
    return openWith(path, _O_RDONLY, _SH_DENYWR);
}
Descriptor createNew(const fs::path& path, int) {
    return openWith(path, _O_WRONLY | _O_CREAT | _O_EXCL, _SH_DENYRW);
}
Descriptor openExisting(const fs::path& path) {
    return openWith(path, _O_WRONLY, _SH_DENYRW);
}
Descriptor openDevice(const fs::path& path) {
    return openWith(path, _O_WRONLY, _SH_DENYNO);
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

// Windows has no file size limit of the process's own. Where the new content needs more room than
// the file has, it is allocated ahead; the file's size, what it shows, stays.
bool reserveRoom(int fd, std::size_t size) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    FILE_STANDARD_INFO standard;
    if (!GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) ||
        standard.AllocationSize.QuadPart >= static_cast<LONGLONG>(size))
        return true;
    FILE_ALLOCATION_INFO allocation;
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (SetFileInformationByHandle(handle, FileAllocationInfo, &allocation, sizeof allocation))
        return true;
    const DWORD error = GetLastError();
    if (error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL)
        return true; // a file system that cannot allocate ahead
    errno = ENOSPC;
    return false;
}
bool syncFile(int fd) {
    return _commit(fd) == 0;
}

bool mayWrite(const fs::path& path) {
    return _waccess_s(path.c_str(), 2) == 0;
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

// Windows has no unnamed files: the new content always goes to a named one first.
Descriptor createUnnamedIn(const fs::path&, int) {
    return Descriptor();
}
int giveName(const Descriptor&, const fs::path&) {
    return ENOSYS;
}

bool folderRefusesNewFiles(int error) {
    return error == EACCES;
}

// The replaced file's security descriptor, attributes, creation time and short name stay; a file
// that does not exist yet is simply moved in, and keeps what the folder gave it on creation.
int moveOver(const fs::path& from, const fs::path& to) {
    if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr))
        return 0;
    const bool moved =
        GetLastError() == ERROR_FILE_NOT_FOUND &&
        MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return moved ? 0 : EACCES;
}

bool mayNotBeReplaced(int) {
    return false;
}

void syncFolder(const fs::path&) {}

#else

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
// A terminal opened here does not become the program's controlling terminal.
Descriptor openDevice(const fs::path& path) {
    return Descriptor(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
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

// The blocks are allocated past the end without changing the size (FALLOC_FL_KEEP_SIZE), so the
// file shows nothing new; writing over them afterwards needs no more room. A file system that
// cannot allocate ahead (some network and FUSE ones) reserves nothing, and the write goes on.
bool reserveRoom(int fd, std::size_t size) {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        size > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    if (size == 0 || retryOnInterrupt([&] {
                         return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
                     }) == 0)
        return true;
    return errno == EOPNOTSUPP || errno == ENOSYS;
}
bool syncFile(int fd) {
    return ::fsync(fd) == 0;
}

bool mayWrite(const fs::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

bool hasOtherNames(const fs::path& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && status.st_nlink > 1;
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
int giveName(const Descriptor& file, const fs::path& name) {
    const std::string self = std::string("/proc/self/fd/").append(std::to_string(file.get()));
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

bool folderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM;
}

int moveOver(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A file mounted over another (a bind mount of a single file) is busy, or on another device.
bool mayNotBeReplaced(int error) {
    return error == EBUSY || error == EXDEV;
}

void syncFolder(const fs::path& folder) {
    const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle)
        ::fsync(handle.get());
}

#endif

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const long long written =
            retryOnInterrupt([&] { return writeSome(fd, contents.data(), contents.size()); });
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace vestrano
