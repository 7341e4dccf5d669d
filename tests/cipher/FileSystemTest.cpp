// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"
#include "ErrorMessage.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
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

#ifndef _WIN32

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
