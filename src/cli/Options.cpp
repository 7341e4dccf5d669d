// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include <algorithm>

namespace vestrano::cli {

namespace {

/// Lines of the help stay within an 80-column terminal or console, which would break a longer
/// one mid-word.
constexpr std::size_t lastColumn = 79;

std::string_view text(const Option& option, Language language) {
    return language == Language::Italian ? option.italian : option.english;
}

/// "--salt N", as the synopsis and the list name it.
std::string nameWithArgument(const Option& option) {
    std::string name(option.name);
    if (!option.argument.empty())
        name.append(" ").append(option.argument);
    return name;
}

/// Columns that `text` takes on a UTF-8 terminal: one for each character.
std::size_t columns(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80; // not a UTF-8 continuation byte
    }));
}

} // namespace

const Option* findOption(std::string_view name) {
    const auto found = std::find_if(std::begin(options), std::end(options), [&](const Option& o) {
        return o.name == name || (!o.alias.empty() && o.alias == name);
    });
    return found == std::end(options) ? nullptr : found;
}

std::string synopsis(Language language) {
    const bool italian = language == Language::Italian;
    std::string lines;
    const auto line = [&](const std::string& rest) {
        lines += lines.empty() ? (italian ? "Uso: " : "Usage: ") : (italian ? "  o: " : "  or:  ");
        lines += "vestrano-cli " + rest + "\n";
    };
    for (const auto& [place, verb] : {std::pair{Encode, "encode"}, std::pair{Decode, "decode"}}) {
        std::string rest = verb;
        for (const Option& option : options)
            if ((option.places & place) && !text(option, language).empty())
                rest += " [" + nameWithArgument(option) + "]";
        line(rest + " INPUT OUTPUT");
    }
    std::string alone;
    for (const Option& option : options)
        if (option.places & Alone)
            alone += (alone.empty() ? "" : " | ") + nameWithArgument(option);
    line(alone);
    return lines;
}

std::string optionList(Language language) {
    std::size_t indent = 0;
    for (const Option& option : options)
        if (!text(option, language).empty())
            indent = std::max(indent, 2 + nameWithArgument(option).size() + 2);

    std::string list;
    for (const Option& option : options) {
        std::string_view rest = text(option, language);
        if (rest.empty())
            continue;
        std::string line = "  " + nameWithArgument(option);
        line.resize(indent, ' ');
        std::size_t lineColumns = indent;
        bool lineEmpty = true;
        // Word by word, a word going to the next line when it would pass the last column.
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            const std::string_view word = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (!lineEmpty && lineColumns + 1 + columns(word) > lastColumn) {
                list += line + "\n";
                line = std::string(indent, ' ');
                lineColumns = indent;
                lineEmpty = true;
            }
            if (!lineEmpty) {
                line += ' ';
                ++lineColumns;
            }
            line += word;
            lineColumns += columns(word);
            lineEmpty = false;
        }
        list += line + "\n";
    }
    return list;
}

} // namespace vestrano::cli
