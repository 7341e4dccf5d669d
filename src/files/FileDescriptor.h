// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An open file and the calls on it that differ between the platforms.

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <utility>

namespace vestrano {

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

Descriptor openForReading(const std::filesystem::path& path);
/// A new file, failing if the name is taken; `mode` as for open(2) (unused on Windows).
Descriptor createNew(const std::filesystem::path& path, int mode);
/// The existing file, for writing; a symbolic link is not followed.
Descriptor openExisting(const std::filesystem::path& path);
/// The existing device or pipe, for writing, symbolic links followed as the system follows them.
Descriptor openDevice(const std::filesystem::path& path);

bool isFolder(int fd);
/// The size of a regular file, or -1 for anything else.
long long regularFileSize(int fd);
/// As read(2) and write(2): the bytes transferred, or -1 with errno set.
long long readSome(int fd, char* buffer, std::size_t size);
long long writeSome(int fd, const char* buffer, std::size_t size);
/// Writes all of `size` bytes, going on after interruptions.
bool writeAll(int fd, std::string_view contents);
bool truncateTo(int fd, std::size_t size);
/// Makes sure that the file open as `fd` can take `size` bytes from its start: within the file
/// size limit, and with the room reserved on the device where the file system can reserve it.
/// Changes nothing the file shows; false (errno set) when it cannot take them.
bool reserveRoom(int fd, std::size_t size);
bool syncFile(int fd);

/// Whether the user may write the file at `path`.
bool mayWrite(const std::filesystem::path& path);
/// Whether the file at `path` has more than one name (hard links).
bool hasOtherNames(const std::filesystem::path& path);

/// A new file with no name yet in `folder` (`mode` as for open(2)), or none where the system or
/// the file system has no such files (always on Windows).
Descriptor createUnnamedIn(const std::filesystem::path& folder, int mode);
/// Gives the unnamed file `file` the name `name`: 0, or the system's error number.
int giveName(const Descriptor& file, const std::filesystem::path& name);
/// Whether `error`, from the creation of a file, says the folder takes no new files.
bool folderRefusesNewFiles(int error);
/// Moves the file `from` over `to` in one step, keeping what the platform keeps of the replaced
/// file (on Windows its security descriptor, attributes and creation time): 0, or the system's
/// error number (on Windows EACCES for any failure).
int moveOver(const std::filesystem::path& from, const std::filesystem::path& to);
/// Whether `error`, from moveOver, says that the target is there but cannot be replaced by another
/// file (a file mounted in its place), though it may be written.
bool mayNotBeReplaced(int error);
/// Makes the folder's entries durable, where the platform asks for it.
void syncFolder(const std::filesystem::path& folder);

} // namespace vestrano
