// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options' table against the command line that reads it: each option is taken where its row
// says it may stand, and nowhere else.

#include "Options.h"
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <map>

using namespace vestrano::cli;

namespace {

// A value that each kind of argument accepts.
const std::map<std::string_view, std::string> sampleValues = {{"FILE", "chiave"}, {"N", "7"}};

// Parses `arguments` and says whether they were taken, failing the test on anything but a
// UsageError.
bool taken(const std::vector<std::string>& arguments) {
    try {
        CommandLine::parse(arguments);
        return true;
    } catch (const UsageError&) {
        return false;
    }
}

} // namespace

TEST(Options, each_is_taken_where_its_row_says_and_nowhere_else) {
    for (const Option& option : options) {
        std::vector<std::string> names{std::string(option.name)};
        if (!option.alias.empty())
            names.emplace_back(option.alias);
        std::vector<std::string> words{std::string(option.name)};
        if (!option.argument.empty()) {
            ASSERT_TRUE(sampleValues.contains(option.argument))
                << "no sample value for " << option.argument << " of " << option.name;
            words.push_back(sampleValues.at(option.argument));
        }
        for (const std::string& name : names) {
            words.front() = name;
            EXPECT_EQ(taken(words), (option.places & Alone) != 0) << name << " alone";
            for (const auto& [place, verb] :
                 {std::pair{Encode, "encode"}, std::pair{Decode, "decode"}}) {
                std::vector<std::string> line{verb};
                line.insert(line.end(), words.begin(), words.end());
                line.insert(line.end(), {"lettera.txt", "lettera.cod"});
                EXPECT_EQ(taken(line), (option.places & place) != 0) << verb << ' ' << name;
            }
        }
    }
}

// The Italian help and the English manual page name the same options.
TEST(Options, each_has_a_text_in_both_languages_or_in_neither) {
    for (const Option& option : options)
        EXPECT_EQ(option.italian.empty(), option.english.empty()) << option.name;
}
