// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The companion's options, each defined once below: its name, its argument, where it may stand
// and its text in both languages. Their order is the order of the synopsis and of the option
// list in --help (Italian), in the English manual page (src/cli/EnglishHelp.cpp) and in the
// Italian one, all made from this table. To add an option:
//  1. add its row here (a text of a sentence or two, unwrapped: the list wraps it);
//  2. read it in CommandLine::parse into a field of CommandLine, and use it in main.cpp;
//  3. offer it in resources/completion/vestrano-cli.bash after the verbs it names (and what
//     follows it, if it takes an argument);
//  4. add it to the README's synopsis (the lines --help begins with), and a word there if users
//     need one.
// cli_tests (OptionsTest) fails while parse does not take the option where its row says, or
// takes it elsewhere; completion.bash while the completion offers other options than --help's
// synopsis names for a verb, or offers the wrong thing after one; cli.readme_synopsis while the
// README's synopsis is not --help's; Cli.help_and_version when a line of either help, the
// synopsis among them, passes 79 columns.

#include <string>
#include <string_view>

namespace vestrano::cli {

enum class Language { Italian, English };

/// Where an option may stand: alone (in place of a verb), or after a verb.
enum Place : unsigned { Alone = 1, Encode = 2, Decode = 4 };

struct Option {
    std::string_view name;
    /// Another name for it, or empty.
    std::string_view alias;
    /// The name of its argument ("--salt N"), or empty when it takes none.
    std::string_view argument;
    /// The Place values where it may stand, or-ed.
    unsigned places;
    /// Its entry in the option list; empty for one that the synopsis alone names.
    std::string_view italian;
    std::string_view english;
};

inline constexpr Option options[] = {
    {"--key-file", "", "FILE", Encode | Decode,
     "la chiave è l'intera prima riga di FILE, spazi compresi, senza caratteri di controllo: testo "
     "UTF-8, o UTF-16 con il segno d'ordine dei byte (\"-\": dallo standard input; se è un "
     "terminale, senza eco). Senza questa opzione la chiave viene chiesta al terminale, senza eco.",
     "the key is the whole first line of FILE, spaces included, without control characters: "
     "UTF-8 text, or UTF-16 with a byte order mark (\"-\": from standard input; if that is a "
     "terminal, without echo). Without this option the key is asked for at the terminal, without "
     "echo."},
    {"--salt", "", "N", Encode,
     "solo per encode: usa il sale N (da 0 a 254) invece di uno casuale.",
     "encode only: uses the salt N (0 to 254) instead of a random one."},
    {"--bytes", "", "", Encode | Decode,
     "legge INPUT e scrive OUTPUT come byte Windows-1252 così come sono, senza conversioni da o "
     "verso UTF-8 (un testo UTF-16 viene comunque convertito).",
     "reads INPUT and writes OUTPUT as the Windows-1252 bytes they are, with no conversion from or "
     "to UTF-8 (a UTF-16 text is still converted)."},
    {"--help", "-h", "", Alone | Encode | Decode, "", ""},
    {"--version", "", "", Alone, "", ""},
};

/// The option named `name` (or by its alias), or nullptr.
const Option* findOption(std::string_view name);

/// The usage lines that open --help: one for each verb with its options, one for those that
/// stand alone.
std::string synopsis(Language language);

/// The options that have a text, each with its text wrapped within 80 columns.
std::string optionList(Language language);

} // namespace vestrano::cli
