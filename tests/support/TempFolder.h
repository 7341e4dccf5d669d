// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::random_device entropy;
        // create_directories accepts a folder that already exists, so only the two random draws in
        // the name keep tests that run at the same time out of each other's files.
        m_path = std::filesystem::temp_directory_path() /
                 ("vestrano-test-" + std::to_string(entropy()) + std::to_string(entropy()));
        std::filesystem::create_directories(m_path);
    }
    // Each object removes its folder when it ends. A copy would share the path, and the first of
    // the two to go would delete the folder under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The overload taking an error code doesn't throw on a file system error. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the path is returned. Binary mode keeps line ends as given.
        std::ofstream(m_path / name, std::ios::binary) << bytes;
        return m_path / name;
    }

    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        // An empty file gives an empty string.
        bytes << in.rdbuf();
        return bytes.str();
    }

    /// The names in the folder, sorted.
    std::string listing() const {
        // A directory iterator promises no order, so the set sorts the names. Files b and a give
        // "a b ", with a space after the last name too.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.insert(entry.path().filename().string());
        std::string joined;
        for (const auto& name : names)
            joined += name + " ";
        return joined;
    }

private:
    std::filesystem::path m_path;
};
