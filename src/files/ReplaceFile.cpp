// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file's content as one step: the new content goes to a new file in the same folder
// that takes the old one's place once fully written and synced.
#include "ReplaceFile.h"

#include "Error.h"
#include "FileAttributes.h"
#include "FileDescriptor.h"
#include "HiddenName.h"
#include "Paths.h"
#include "SaveSignals.h"

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vestrano {

namespace fs = std::filesystem;

namespace {

/// The hidden name a file took, or empty with the error of the last attempt.
struct HiddenNameTaken {
    fs::path name;
    int error = 0;
};

// Calls `create` with fresh hidden names beside `target` until one is free. `create` returns 0
// when the file took the name, else the system's error number.
template <typename Create> HiddenNameTaken withHiddenName(const fs::path& target, Create create) {
    std::random_device entropy;
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        fs::path name = hiddenNameBeside(target, entropy() % 1000000000);
        const SignalsHeld held;
        error = create(name);
        if (error == 0) {
            armHiddenName(name);
            return {std::move(name), 0};
        }
    }
    return {{}, error};
}

// Moves the new file from its hidden name over the target, after which no signal removes it: 0,
// or the system's error number.
int moveIntoPlace(const fs::path& hidden, const fs::path& target) {
    const SignalsHeld held;
    if (const int error = moveOver(hidden, target))
        return error;
    disarmHiddenName();
    return 0;
}

void removeHiddenName(const fs::path& hidden) {
    const SignalsHeld held;
    std::error_code ignored;
    fs::remove(hidden, ignored);
    disarmHiddenName();
}

// The save that is not atomic, for a file that cannot be replaced by a new one: the file is
// overwritten from its start, cut to the new length and synced. What can be known beforehand is
// made sure of before the first byte changes: the room for the new length is reserved on the
// device and within the file size limit, so a full disk, a quota or `ulimit -f` leave the file as
// it was, and the ending signals wait until it is written. What remains is a failure of the
// device itself part-way, or a file system that reserves no room.
void rewriteInPlace(const fs::path& path, const fs::path& target, std::string_view contents) {
    Descriptor file = openExisting(target);
    if (!file)
        throw Error::cannotCreateFile(displayPath(path));
    if (!reserveRoom(file.get(), contents.size()))
        throw Error::streamWriteError();
    const SignalsHeld held;
    if (!writeAll(file.get(), contents) || !truncateTo(file.get(), contents.size()) ||
        !syncFile(file.get()) || !file.close())
        throw Error::streamWriteError();
}

} // namespace

void replaceFile(const fs::path& path, std::string_view contents) {
    // 1. The file to replace, found as the system finds it: a regular file the user may write, or
    //    none yet.
    const std::optional<FollowedPath> followed = followLinks(path);
    if (!followed)
        throw Error::cannotCreateFile(displayPath(path));
    const fs::path* const target = &followed->path;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(*target, error);
    const bool exists = fs::exists(status);
    if (exists && (!fs::is_regular_file(status) || !mayWrite(*target)))
        throw Error::cannotCreateFile(displayPath(path));

    // 2. A new file in the same folder: without a name where the system allows it, else under a
    //    hidden one. A folder that refuses new files leaves one way only: writing in place. So does
    //    a file with several names, which stays one file and shows the new content under each of
    //    them. A new file that replaces another is its owner's alone until it has that one's
    //    permissions.
    if (exists && hasOtherNames(*target))
        return rewriteInPlace(path, *target, contents);
    const fs::path folder = target->parent_path();
    const int creationMode = exists ? 0600 : 0666; // 0666 lets the umask decide, as for any file
    const RemovalOnSignal removalOnSignal;
    Descriptor file = createUnnamedIn(folder, creationMode);
    fs::path named; // the name the new file has so far, removed again if the save fails
    int creationError = 0;
    if (!file) {
        HiddenNameTaken taken =
            withHiddenName(*target, [&file, creationMode](const fs::path& name) {
                Descriptor created = createNew(name, creationMode);
                const int error = created ? 0 : errno;
                file = std::move(created);
                return error;
            });
        named = std::move(taken.name);
        creationError = taken.error;
    }
    if (!file) {
        if (exists && folderRefusesNewFiles(creationError))
            return rewriteInPlace(path, *target, contents);
        throw Error::cannotCreateFile(displayPath(path));
    }

    try {
        // 3. The content, synced, under the replaced file's owner, permissions, access control list
        //    and extended attributes. What cannot be carried over would leave the file open to
        //    others, or no longer its owner's: the file is then written in place instead.
        if (exists && !carryOverAttributes(file.get(), *target)) {
            file = Descriptor();
            if (!named.empty())
                removeHiddenName(std::exchange(named, {}));
            return rewriteInPlace(path, *target, contents);
        }
        if (!writeAll(file.get(), contents) || !syncFile(file.get()))
            throw Error::streamWriteError();
        // 4. A name: the target's own if it does not exist yet, else a hidden one beside it.
        if (named.empty() && !exists && giveName(file, *target) == 0)
            named = *target;
        if (named.empty())
            named = withHiddenName(*target, [&file](const fs::path& name) {
                        return giveName(file, name);
                    }).name;
        if (named.empty())
            throw Error::cannotCreateFile(displayPath(path));
        // 5. Closed (where a write may still fail), and moved over the old file.
        if (!file.close())
            throw Error::streamWriteError();
        // A file the system will not replace by another, such as a single file mounted in its
        // place, can still be written: in place.
        if (const int moveError = named != *target ? moveIntoPlace(named, *target) : 0) {
            removeHiddenName(std::exchange(named, {}));
            if (exists && mayNotBeReplaced(moveError))
                return rewriteInPlace(path, *target, contents);
            throw Error::cannotCreateFile(displayPath(path));
        }
    } catch (...) {
        if (!named.empty())
            removeHiddenName(named);
        throw;
    }
    syncFolder(folder);
}

#ifdef _WIN32

namespace {

// Whether a path Windows resolved lies in the device namespace ("\\.\NUL", "\\.\CON",
// "\\.\COM1", "\\.\pipe\name") rather than naming a file through it ("\\.\C:\file",
// "\\.\Volume{…}\file").
bool namesDevice(const std::wstring& full) {
    const std::wstring_view prefix = L"\\\\.\\";
    if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::wstring_view name = std::wstring_view(full).substr(prefix.size());
    const auto startsWith = [name](std::wstring_view start) {
        return name.size() > start.size() &&
               CompareStringOrdinal(name.data(), static_cast<int>(start.size()), start.data(),
                                    static_cast<int>(start.size()), TRUE) == CSTR_EQUAL;
    };
    if (startsWith(L"pipe\\") || startsWith(L"mailslot\\"))
        return true;
    const bool drive = name.size() >= 2 && name[1] == L':';
    return !drive && name.find(L'\\') == std::wstring_view::npos;
}

} // namespace

#endif

bool isDeviceOrFifo(const fs::path& path) {
#ifdef _WIN32
    // Windows' devices (NUL, CON, a named pipe) have no attributes to read, and a named pipe
    // opened to ask would take the one connection its reader waits for: they are known by the
    // name Windows gives them, which is also what the messages show, without touching them.
    if (namesDevice(absolutePath(path).native()))
        return true;
#endif
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && (fs::is_character_file(status) || fs::is_fifo(status));
}

void writeToDevice(const fs::path& path, std::string_view contents) {
    Descriptor device = openDevice(path);
    if (!device)
        throw Error::cannotCreateFile(displayPath(path));
    if (!writeAll(device.get(), contents) || !device.close())
        throw Error::streamWriteError();
}

} // namespace vestrano
