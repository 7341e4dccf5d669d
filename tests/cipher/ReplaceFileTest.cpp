// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplaceFile.h"

#include "ErrorMessage.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace vestrano;
namespace fs = std::filesystem;

TEST(replace_file, replaces_a_file_whose_name_takes_up_to_the_whole_limit) {
    // The hidden name of the new file is longer than the target's: it must be cut to fit.
    for (const std::size_t length : {240, 241, 242, 250, 255}) {
        TempFolder folder;
        const std::string name(length, 'n');
        const auto file = folder.write(name, "old");
        replaceFile(file, "new");
        EXPECT_EQ(TempFolder::read(file), "new") << length;
        EXPECT_EQ(folder.listing(), name + " ") << length;
    }
}

// A file with several names stays one file: every name shows the new content, cut to its length.
TEST(replace_file, writes_a_file_with_several_names_in_place) {
    TempFolder folder;
    const auto file = folder.write("out.cod", "old, and longer");
    fs::create_hard_link(file, folder / "other.cod");
    replaceFile(file, "new");
    EXPECT_EQ(TempFolder::read(file), "new");
    EXPECT_EQ(TempFolder::read(folder / "other.cod"), "new");
    EXPECT_EQ(folder.listing(), "other.cod out.cod ");
}

#ifdef _WIN32

namespace {

// What tells one file from another on its volume, or 0.
unsigned long long fileIndexOf(const fs::path& file) {
    const HANDLE handle =
        CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION information = {};
    if (handle != INVALID_HANDLE_VALUE) {
        GetFileInformationByHandle(handle, &information);
        CloseHandle(handle);
    }
    return (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
           information.nFileIndexLow;
}

} // namespace

// The attributes a file may have and still be written (read-only is refused) stay with the new
// file that takes its name.
TEST(replace_file, keeps_the_file_attributes) {
    TempFolder folder;
    const auto file = folder.write("out.cod", "old");
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), kept));
    ASSERT_EQ(GetFileAttributesW(file.c_str()) & kept, kept);
    const unsigned long long index = fileIndexOf(file);
    replaceFile(file, "new");
    EXPECT_EQ(TempFolder::read(file), "new");
    EXPECT_NE(fileIndexOf(file), index) << "written in place, not replaced";
    EXPECT_EQ(GetFileAttributesW(file.c_str()) & kept, kept);
    EXPECT_EQ(folder.listing(), "out.cod ");
}

#else

namespace {

// The file's access control list in its long text form.
std::string accessControlListOf(const fs::path& file) {
    const acl_t list = ::acl_get_file(file.c_str(), ACL_TYPE_ACCESS);
    char* text = list ? ::acl_to_text(list, nullptr) : nullptr;
    const std::string result = text ? text : "(none)";
    ::acl_free(text);
    ::acl_free(list);
    return result;
}

ino_t inodeOf(const fs::path& file) {
    struct stat status;
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

// A user named in the access control list of a file only its owner may otherwise read keeps
// access, the group gains none (the permissions' group bits are the list's mask, not the group's
// own entry), and the user attributes stay: all of it on the new file that takes the name.
TEST(replace_file, keeps_the_access_control_list_and_extended_attributes) {
    TempFolder folder;
    const auto file = folder.write("out.cod", "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const acl_t list = ::acl_from_text("u::rw-,u:65534:r--,g::---,m::r--,o::---");
    ASSERT_NE(list, nullptr);
    const bool listSet = ::acl_set_file(file.c_str(), ACL_TYPE_ACCESS, list) == 0;
    ::acl_free(list);
    if (!listSet || ::setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no access control lists or user attributes in " << folder.path();
    const std::string before = accessControlListOf(file);
    const ino_t inode = inodeOf(file);

    replaceFile(file, "new");

    EXPECT_EQ(TempFolder::read(file), "new");
    EXPECT_NE(inodeOf(file), inode) << "written in place, not replaced";
    EXPECT_EQ(accessControlListOf(file), before);
    EXPECT_NE(before.find("group::---"), std::string::npos) << before;
    char note[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.note", note, sizeof note), 4);
    EXPECT_STREQ(note, "kept");
    EXPECT_EQ(folder.listing(), "out.cod ");
}

// Links are followed as the system follows them: a loop or a chain longer than 40 links is
// refused, and nothing changes; up to 40 links, and links inside the path, lead to the file.
TEST(replace_file, follows_links_as_the_system_does) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    const auto real = folder.write("real/file", "old");
    fs::create_symlink("b", folder / "a");
    fs::create_symlink("a", folder / "b");
    fs::create_symlink("real/file", folder / "link0");
    for (int n = 1; n <= 40; ++n)
        fs::create_symlink("link" + std::to_string(n - 1), folder / ("link" + std::to_string(n)));
    fs::create_symlink(folder / "real", folder / "folder");
    fs::create_symlink("../real/file", folder / "real/up");

    for (const char* refused : {"a", "b", "link40"}) {
        EXPECT_EQ(errorMessageOf([&] { replaceFile(folder / refused, "new"); }),
                  "Cannot create file " + (folder / refused).string());
        EXPECT_EQ(TempFolder::read(real), "old") << refused;
    }
    EXPECT_EQ(fs::read_symlink(folder / "a"), "b");
    EXPECT_EQ(fs::read_symlink(folder / "b"), "a");

    // link39 is followed through 40 links: link39 .. link0.
    for (const char* followed : {"link39", "folder/file", "folder/up", "folder/../link0"}) {
        replaceFile(folder / followed, followed);
        EXPECT_EQ(TempFolder::read(real), followed);
        EXPECT_TRUE(fs::is_symlink(folder / "link0"));
    }
    const auto count = [](const fs::path& path) {
        return std::distance(fs::directory_iterator(path), fs::directory_iterator());
    };
    EXPECT_EQ(count(folder.path()), 2 + 41 + 2); // a, b, link0 to link40, folder, real
    EXPECT_EQ(count(folder / "real"), 2);        // file, up
}

// A link left by another user in a folder that everyone may write to and only owners delete from
// (the sticky bit, as on /tmp) is not followed, whatever the system's own setting says. Changing
// the owner of a link needs root.
TEST(replace_file, follows_no_link_another_user_left_in_a_sticky_shared_folder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a link to another user";
    constexpr uid_t Nobody = 65534;
    struct Case {
        const char* name;
        fs::perms folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    const Case cases[] = {
        {"another user's link, sticky shared folder", shared, 0, Nobody, false},
        {"own link, sticky shared folder", shared, 0, 0, true},
        {"link of the folder's owner", shared, Nobody, Nobody, true},
        {"another user's link, shared folder without the sticky bit", fs::perms::all, 0, Nobody,
         true},
        {"another user's link, sticky folder only its owner writes",
         fs::perms::owner_all | fs::perms::sticky_bit, 0, Nobody, true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto real = folder.write("real.cod", "old");
        const auto shelf = folder / "shelf";
        fs::create_directory(shelf);
        fs::permissions(shelf, c.folderMode);
        ASSERT_EQ(::chown(shelf.c_str(), c.folderOwner, 0), 0);
        fs::create_symlink(real, shelf / "link.cod");
        ASSERT_EQ(::lchown((shelf / "link.cod").c_str(), c.linkOwner, 0), 0);

        const std::string message = errorMessageOf([&] { replaceFile(shelf / "link.cod", "new"); });
        EXPECT_EQ(message,
                  c.followed ? "(no error)" : "Cannot create file " + (shelf / "link.cod").string())
            << c.name;
        EXPECT_EQ(TempFolder::read(real), c.followed ? "new" : "old") << c.name;
        EXPECT_TRUE(fs::is_symlink(shelf / "link.cod")) << c.name;
    }
}

#endif
