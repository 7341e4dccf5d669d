// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether two file arguments name one file.
#include "SameFile.h"

#include "CommandLine.h"

#ifdef _WIN32
#include "Paths.h"
#include "ReplaceFile.h"
#include "WindowsApi.h"

#include <optional>
#include <tuple>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vestrano::cli {

#ifdef _WIN32

namespace {

// The volume and file index of an open file, its identity.
std::optional<std::tuple<DWORD, DWORD, DWORD>> fileIdentity(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information;
    if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &information))
        return std::nullopt;
    return std::tuple(information.dwVolumeSerialNumber, information.nFileIndexHigh,
                      information.nFileIndexLow);
}

std::optional<std::tuple<DWORD, DWORD, DWORD>> fileIdentity(const std::string& name) {
    if (name == StandardStream)
        return fileIdentity(GetStdHandle(STD_INPUT_HANDLE));
    // Not opened to compare: a device has no identity to compare by, and a named pipe would
    // give the connection its reader waits for to this look.
    if (isDeviceOrFifo(pathFromUtf8(name)))
        return std::nullopt;
    const Handle file(CreateFileW(pathFromUtf8(name).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return fileIdentity(file.get());
}

} // namespace

bool sameFile(const std::string& first, const std::string& second) {
    if (first == second)
        return true;
    const auto identity = fileIdentity(first);
    return identity && identity == fileIdentity(second);
}

bool standardOutputIs(const std::string& name) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE ||
        GetFileType(output) != FILE_TYPE_DISK)
        return false;
    const auto identity = fileIdentity(output);
    return identity && identity == fileIdentity(name);
}

#else

namespace {

bool identify(const std::string& name, struct stat& information) {
    return (name == StandardStream ? fstat(STDIN_FILENO, &information)
                                   : stat(name.c_str(), &information)) == 0;
}

} // namespace

bool sameFile(const std::string& first, const std::string& second) {
    if (first == second)
        return true;
    struct stat one, other;
    return identify(first, one) && identify(second, other) && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
}

bool standardOutputIs(const std::string& name) {
    struct stat output, other;
    return fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode) && identify(name, other) &&
           output.st_dev == other.st_dev && output.st_ino == other.st_ino;
}

#endif

} // namespace vestrano::cli
