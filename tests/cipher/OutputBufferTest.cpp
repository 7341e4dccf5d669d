// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputBuffer.h"
#include "ErrorMessage.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace vestrano;
namespace fs = std::filesystem;

namespace {

// Appends the lines in the order given, so a test can state the expected file as the same lines,
// each closed by CR LF.
OutputBuffer bufferOf(std::initializer_list<std::string> lines) {
    OutputBuffer buffer;
    for (const auto& line : lines)
        buffer.append(line);
    return buffer;
}

} // namespace

TEST(output_buffer, saves_decoded_text_as_the_system_writes_text) {
    struct Case {
        const char* name;
        std::string line;
        std::string onLinux;
    };
    const Case cases[] = {
        {"Windows-1252", "perch\xe9 \x80 \x93s\xec\x94",
         "perch\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cs\xc3\xac\xe2\x80\x9d"},
        {"an undefined byte", "\x81", "\xc2\x81"},
        {"already UTF-8", "perch\xc3\xa9", "perch\xc3\xa9"},
        {"ASCII", "ciao", "ciao"},
    };
    for (const Case& c : cases) {
        OutputBuffer buffer = bufferOf({c.line, ""});
#ifdef _WIN32
        // Windows-1252, as Notepad reads it, and UTF-8 kept as it is.
        EXPECT_EQ(buffer.serialized(), c.line + "\r\n\r\n") << c.name;
#else
        EXPECT_EQ(buffer.serialized(), c.onLinux + "\r\n\r\n") << c.name;
#endif
        buffer.setEncoding(TextEncoding::Bytes);
        EXPECT_EQ(buffer.serialized(), c.line + "\r\n\r\n") << c.name;
    }
}

TEST(output_buffer, saves_each_line_followed_by_cr_lf_and_nothing_else) {
    TempFolder folder;
    const auto file = folder / "out.cod";
    bufferOf({"0A1B", "", "x"}).save(file);
    EXPECT_EQ(TempFolder::read(file), "0A1B\r\n\r\nx\r\n");

    folder.write("old.cod", std::string(100000, 'x'));
    bufferOf({"new"}).save(folder / "old.cod");
    EXPECT_EQ(TempFolder::read(folder / "old.cod"), "new\r\n");
    EXPECT_EQ(folder.listing(), "old.cod out.cod ");
}

TEST(output_buffer, save_errors_leave_no_file_behind) {
    TempFolder folder;
    // The parent folder does not exist, and save must fail without creating it.
    const auto inMissingFolder = folder / "missing" / "out.cod";
    EXPECT_EQ(errorMessageOf([&] { bufferOf({"x"}).save(inMissingFolder); }),
              "Cannot create file " + inMissingFolder.string());
    EXPECT_FALSE(fs::exists(folder / "missing"));

    fs::create_directory(folder / "folder");
    EXPECT_EQ(errorMessageOf([&] { bufferOf({"x"}).save(folder / "folder"); }),
              "Cannot create file " + (folder / "folder").string());
    EXPECT_EQ(folder.listing(), "folder ");
}

#ifndef _WIN32

TEST(output_buffer, write_failing_part_way_keeps_the_old_file) {
    TempFolder folder;
    const auto file = folder.write("out.cod", "old content\r\n");
    // Each line takes 8194 + 2 = 8196 bytes in the file, so the limit of 10000 falls inside the
    // second of three lines.
    const OutputBuffer large = bufferOf(std::initializer_list<std::string>(
        {std::string(8194, 'A'), std::string(8194, 'B'), std::string(8194, 'C')}));

    // A file size limit makes the write fail after 10000 bytes, as a full disk would.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process; once ignored, the write past the limit returns an
    // error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered: a process without privileges could not raise the hard one
    // again.
    rlimit limited = saved;
    limited.rlim_cur = 10000;
    setrlimit(RLIMIT_FSIZE, &limited);
    // The message is kept and checked later, so that the limit and then the signal handler are
    // back in place before an expectation can fail and print.
    const std::string message = errorMessageOf([&] { large.save(file); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(message, "Stream write error");
    EXPECT_EQ(TempFolder::read(file), "old content\r\n");
    EXPECT_EQ(folder.listing(), "out.cod ");
}

TEST(output_buffer, save_through_a_link_replaces_the_file_it_points_to) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    const auto real = folder.write("real/target.cod", "old");
    // A relative link target is resolved from the folder that holds the link, not from the working
    // directory.
    fs::create_symlink("real/target.cod", folder / "link.cod");
    fs::create_symlink("real/new.cod", folder / "dangling.cod");

    bufferOf({"new"}).save(folder / "link.cod");
    bufferOf({"created"}).save(folder / "dangling.cod");

    EXPECT_TRUE(fs::is_symlink(folder / "link.cod"));
    EXPECT_EQ(TempFolder::read(real), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.cod"));
    EXPECT_EQ(TempFolder::read(folder / "real/new.cod"), "created\r\n");
}

TEST(output_buffer, save_keeps_the_permissions_of_the_replaced_file) {
    TempFolder folder;
    const auto existing = folder.write("existing.cod", "old");
    // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so
    // permissions not carried over would show.
    fs::permissions(existing,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    bufferOf({"new"}).save(existing);
    EXPECT_EQ(fs::status(existing).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The umask can be read only by setting another, so it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    bufferOf({"new"}).save(folder / "fresh.cod");
    EXPECT_EQ(static_cast<mode_t>(fs::status(folder / "fresh.cod").permissions()), 0666 & ~mask);
}

#endif
