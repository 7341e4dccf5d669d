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
#include <climits>
#include <csignal>
#include <sys/acl.h>
#include <sys/resource.h>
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

// A part before the last must be a folder that exists, or the system goes no further: the text
// of the path, ".." taken off, would name the source or the key beside it.
TEST(replace_file, refuses_a_path_the_system_would_refuse) {
    TempFolder folder;
    const auto source = folder.write("in.txt", "letter");
    const auto key = folder.write("key", "chi");
    fs::create_symlink("missing/../in.txt", folder / "dangling.cod");
    fs::create_symlink("in.txt/../key", folder / "through-a-file.cod");
    fs::create_symlink(folder / "missing", folder / "to-missing");
    for (const char* refused : {"missing/../in.txt", "in.txt/../key", "in.txt/./x", "dangling.cod",
                                "through-a-file.cod", "to-missing/../key"}) {
        EXPECT_EQ(errorMessageOf([&] { replaceFile(folder / refused, "new"); }),
                  "Cannot create file " + (folder / refused).string());
        EXPECT_EQ(TempFolder::read(source), "letter") << refused;
        EXPECT_EQ(TempFolder::read(key), "chi") << refused;
    }
    EXPECT_EQ(folder.listing(), "dangling.cod in.txt key through-a-file.cod to-missing ");
}

namespace {

// Goes down into a new folder `name`, made in the current one.
void enterNewFolder(const std::string& name) {
    ASSERT_EQ(::mkdir(name.c_str(), 0700), 0);
    ASSERT_EQ(::chdir(name.c_str()), 0);
}

} // namespace

// Paths the system takes, though their text is long: an existing file at an absolute path with no
// room for a hidden name beside it, and a name relative to a working folder whose own path is
// longer than any the system takes at once.
TEST(replace_file, saves_where_the_system_lets_the_file_be_written) {
    TempFolder folder;
    const std::string part(200, 'd');
    fs::path deep = folder.path();
    while (deep.native().size() + 1 + part.size() < PATH_MAX - 6 - 1 - 50)
        fs::create_directory(deep /= part);
    const std::string name(PATH_MAX - 6 - deep.native().size() - 1, 'f'); // 4090 bytes in all
    const auto longest = deep / name;
    ASSERT_EQ(longest.native().size(), PATH_MAX - 6u);
    std::ofstream(longest) << "old";
    replaceFile(longest, "new");
    EXPECT_EQ(TempFolder::read(longest), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 1);

    const fs::path before = fs::current_path();
    ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    enterNewFolder("very");
    int depth = 1;
    for (; depth * (part.size() + 1) <= PATH_MAX + 200; ++depth)
        enterNewFolder(part);
    std::ofstream("out.cod") << "old";
    const std::string message = errorMessageOf([] {
        replaceFile("out.cod", "new");
        replaceFile("new.cod", "new");
    });
    const std::string saved = TempFolder::read("out.cod") + ' ' + TempFolder::read("new.cod");
    for (const char* file : {"out.cod", "new.cod"})
        ::unlink(file);
    for (; depth > 0; --depth) { // removed step by step: no path to it is short enough
        ASSERT_EQ(::chdir(".."), 0);
        ::rmdir(depth > 1 ? part.c_str() : "very");
    }
    fs::current_path(before);
    EXPECT_EQ(message, "(no error)");
    EXPECT_EQ(saved, "new new");
}

// A file written in place (here one with a second name) is changed only once the room for the new
// content is sure: past the file size limit it is left as it was, whatever its length. The
// program ignores SIGXFSZ, so such a write fails as on a full disk.
TEST(replace_file, leaves_a_file_written_in_place_as_it_was_when_there_is_no_room) {
    TempFolder folder;
    const std::string old(300 * 10, 'o');
    const auto file = folder.write("out.cod", old);
    fs::create_hard_link(file, folder / "other.cod");
    const std::string longer(20000, 'n');

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previous;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit limit = previous;
    limit.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string message = errorMessageOf([&] { replaceFile(file, longer); });
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(message, "Stream write error");
    EXPECT_EQ(TempFolder::read(file), old);
    EXPECT_EQ(fs::file_size(file), old.size());
    EXPECT_EQ(folder.listing(), "other.cod out.cod ");
    replaceFile(file, longer); // within the limit again
    EXPECT_EQ(TempFolder::read(folder / "other.cod"), longer);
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

// The same for a file: one another user made there, for the save to write into, is not written,
// since that user could read what it receives.
TEST(replace_file, writes_no_file_another_user_left_in_a_sticky_shared_folder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give a file to another user";
    constexpr uid_t Nobody = 65534;
    struct Case {
        const char* name;
        fs::perms folderMode;
        uid_t folderOwner;
        uid_t fileOwner;
        bool written;
    };
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    const Case cases[] = {
        {"another user's file, sticky shared folder", shared, 0, Nobody, false},
        {"own file, sticky shared folder", shared, 0, 0, true},
        {"file of the folder's owner", shared, Nobody, Nobody, true},
        {"another user's file, shared folder without the sticky bit", fs::perms::all, 0, Nobody,
         true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto shelf = folder / "shelf";
        fs::create_directory(shelf);
        fs::permissions(shelf, c.folderMode);
        ASSERT_EQ(::chown(shelf.c_str(), c.folderOwner, 0), 0);
        const auto planted = shelf / "lettera.txt";
        std::ofstream(planted).flush();
        fs::permissions(planted, fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::group_write |
                                     fs::perms::others_read | fs::perms::others_write);
        ASSERT_EQ(::chown(planted.c_str(), c.fileOwner, 0), 0);

        const std::string message = errorMessageOf([&] { replaceFile(planted, "letter"); });
        EXPECT_EQ(message, c.written ? "(no error)" : "Cannot create file " + planted.string())
            << c.name;
        EXPECT_EQ(TempFolder::read(planted), c.written ? "letter" : "") << c.name;
    }
}

#endif
