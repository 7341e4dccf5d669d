// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// vestrano-cli-english stands in for vestrano-cli when help2man writes the English manual page:
// vestrano-cli's --help in English (the Italian is usageText() in CommandLine.cpp; the two say
// the same), and the program's --version. The synopsis and the option list come from the
// options' table (Options.h), as those of the Italian --help do.
#include "Options.h"
#include "VestranoVersion.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string englishUsageText() {
    using vestrano::cli::Language;
    return vestrano::cli::synopsis(Language::English) + R"(
Encodes the first eleven lines of INPUT under a key of 1 to 4 characters, or
decodes them, and saves the result in OUTPUT. "-" in place of INPUT or OUTPUT
means standard input or output. OUTPUT may be neither INPUT nor the key file.

The encoded file is in Windows-1252. An INPUT to encode in UTF-8 (with or
without a byte order mark) or in UTF-16 (with the mark) is converted to
Windows-1252, if every character exists there; any other INPUT is read as
Windows-1252. The decoded text is written in UTF-8 on Linux and in
Windows-1252 on Windows (a text that already is UTF-8 stays as it is). If
OUTPUT will not hold all of INPUT (the lines after the eleventh, the
characters past 4096 on a line, what follows a byte 0), a warning on standard
error says so.

)" + vestrano::cli::optionList(Language::English) +
           R"(
The program's messages are in Italian.

Exit status: 0 success; 1 file or conversion error; 2 usage error or missing
key. On an error OUTPUT is neither created nor changed. An OUTPUT that cannot
be replaced by a new file (one with several names, with attributes a new file
cannot be given, writable in a folder that is not, or mounted on its own) is
rewritten in place once its room is reserved: a full disk or ulimit -f leave it
as it was; only an input/output error of the device, a file system that cannot
reserve room, or a SIGKILL or a system halt while it is written leave it
part-written. A character device or a FIFO as OUTPUT (/dev/null, /dev/stdout on
a pipe) gets the result written directly, as with cp.

The encoding hides a text from a glance, not from anyone who sets out to read
it: from the encoded file alone the key is found in a fraction of a second (in
a trial: 200 of 200 eleven-line letters, in about 17 ms of processor time
each). For confidential text use a program made to protect it, such as age or
GnuPG.
)";
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string_view request = argc == 2 ? argv[1] : "";
    std::string text;
    if (request == "--help")
        text = englishUsageText();
    else if (request == "--version")
        text = std::string("vestrano-cli ") + VESTRANO_VERSION_STRING + "\n";
    else {
        std::fputs("usage: vestrano-cli-english --help | --version\n", stderr);
        return 2;
    }
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
