// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include "Error.h"
#include "ReadInBlocks.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vestrano {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

// Opened without sharing: a file another program is writing cannot be loaded half-way.
int openForReading(const fs::path& path) {
    int fd = -1;
    _wsopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYWR, 0);
    return fd;
}

int createExclusive(const fs::path& path) {
    int fd = -1;
    _wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_BINARY | _O_CREAT | _O_EXCL | _O_NOINHERIT,
              _SH_DENYRW, _S_IREAD | _S_IWRITE);
    return fd;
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

bool syncFile(int fd) {
    return _commit(fd) == 0;
}
bool closeFile(int fd) {
    return _close(fd) == 0;
}

// A read-only file is refused by the move itself.
bool mayReplace(const fs::path&) {
    return true;
}
void copyOwnerAndMode(int, const fs::path&) {}

bool moveInto(const fs::path& from, const fs::path& to) {
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void syncFolder(const fs::path&) {}

// Windows has no unnamed files: the new content always goes to a named one first.
int createUnnamedBeside(const fs::path&) {
    return -1;
}
bool linkUnnamed(int, const fs::path&) {
    return false;
}

#else

int openForReading(const fs::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// 0666 lets the umask decide, as for any newly created file.
int createExclusive(const fs::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

bool syncFile(int fd) {
    return ::fsync(fd) == 0;
}
bool closeFile(int fd) {
    return ::close(fd) == 0;
}

// The rename would replace a write-protected file, which opening it for writing would refuse.
bool mayReplace(const fs::path& path) {
    return ::access(path.c_str(), W_OK) == 0 || errno == ENOENT;
}

void copyOwnerAndMode(int fd, const fs::path& from) {
    struct stat status;
    if (::stat(from.c_str(), &status) != 0)
        return;
    // Only root may give the file away; everyone else keeps their own ownership.
    [[maybe_unused]] const int ignored = ::fchown(fd, status.st_uid, status.st_gid);
    ::fchmod(fd, status.st_mode & 07777);
}

bool moveInto(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A file with no name in the target's folder (see open(2), O_TMPFILE), or -1 where the system or
// the file system has none. It is given a name through /proc, which must be there.
int createUnnamedBeside(const fs::path& target) {
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) != 0)
        return -1;
    const fs::path folder = target.parent_path();
    return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    return -1;
#endif
}

bool linkUnnamed(int fd, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

#endif

class FileHandle {
public:
    explicit FileHandle(int fd)
        : m_fd(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (m_fd >= 0)
            closeFile(m_fd);
    }
    int fd() const { return m_fd; }
    bool close() {
        const bool closed = closeFile(m_fd);
        m_fd = -1;
        return closed;
    }

private:
    int m_fd;
};

// Follows a chain of symbolic links to the file that finally receives the content; a link to a
// file that does not exist yet resolves to that file.
fs::path resolveLinks(fs::path path) {
    std::error_code error;
    for (int hop = 0; hop < 40 && fs::is_symlink(path, error); ++hop) {
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The file that receives the new content until it takes the target's place. Where the system
// allows it (Linux), it has no name until it is complete and synced, so that a process killed while
// writing leaves nothing behind, and a target that does not exist yet is created in one step. Only
// an existing target is replaced through a hidden name beside it, for the instant between the link
// and the rename. Elsewhere the new file has that hidden name from the start. The name is removed
// again on any failure.
class NewFile {
public:
    explicit NewFile(const fs::path& target)
        : m_target(target)
        , m_fd(createUnnamedBeside(target)) {
        if (m_fd < 0)
            withFreeName([this](const fs::path& name) {
                m_fd = createExclusive(name);
                return m_fd >= 0;
            });
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (m_fd >= 0)
            closeFile(m_fd);
        std::error_code ignored;
        if (!m_name.empty())
            fs::remove(m_name, ignored);
    }

    int fd() const { return m_fd; }

    /// Puts the complete, synced file in the target's place.
    bool replaceTarget(bool targetExists) {
        if (m_name.empty()) {
            if (!targetExists && linkUnnamed(m_fd, m_target))
                return close();
            if (!withFreeName([this](const fs::path& name) { return linkUnnamed(m_fd, name); }))
                return false;
        }
        if (!close() || !moveInto(m_name, m_target))
            return false;
        m_name.clear();
        return true;
    }

private:
    bool close() {
        const bool closed = closeFile(m_fd);
        m_fd = -1;
        return closed;
    }

    // Calls `create` with hidden names beside the target until one is free.
    template <typename Create> bool withFreeName(Create create) {
        std::random_device entropy;
        for (int attempt = 0; attempt < 16; ++attempt) {
            fs::path name(".");
            name += m_target.filename().native();
            name += "." + std::to_string(entropy() % 1000000000) + ".tmp";
            name = m_target.parent_path() / name;
            if (create(name)) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    fs::path m_target;
    fs::path m_name; // empty while the file has no name
    int m_fd;
};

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

std::string readFileHead(const fs::path& path, std::size_t limit) {
    FileHandle file(openForReading(path));
    if (file.fd() < 0 || isFolder(file.fd()))
        throw Error::cannotOpenFile(path);

    // A regular file is read into a buffer one byte larger than the file, so that the read that
    // meets its end needs no second buffer; anything else grows as it comes.
    const long long size = regularFileSize(file.fd());
    if (size < 0) {
        return readInBlocks(
            [&file](char* data, std::size_t wanted) -> std::size_t {
                long long count;
                while ((count = readSome(file.fd(), data, wanted)) < 0 && errno == EINTR) {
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
        const long long count = readSome(file.fd(), bytes.data() + filled, bytes.size() - filled);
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
    const fs::path target = resolveLinks(path);
    std::error_code error;
    const bool exists = fs::exists(target, error);
    if (exists && (!fs::is_regular_file(target, error) || !mayReplace(target)))
        throw Error::cannotCreateFile(path);

    NewFile file(target);
    if (file.fd() < 0)
        throw Error::cannotCreateFile(path);
    if (exists)
        copyOwnerAndMode(file.fd(), target);
    if (!writeAll(file.fd(), contents) || !syncFile(file.fd()))
        throw Error::streamWriteError();
    if (!file.replaceTarget(exists))
        throw Error::cannotCreateFile(path);
    syncFolder(target.parent_path());
}

} // namespace vestrano
