// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real vestrano-cli and checks what a script sees: exit status, messages, files.

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives the command-line program through a shell in a temporary folder and compares its results
// with exact expectations. The fixture writes a sample text and key, and its run() turns one
// command line into an exit status and the two captured output streams. Tests that compare encoded
// files fix the salt, mostly encoding a reference first and then repeating the job with the key or
// the output supplied another way. Where a pipe must stay open or a terminal is needed, a test
// builds its own shell command instead of calling run().
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// `text` as one word for the shell, whatever it holds.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// GoogleTest builds a new fixture object for each test, so files written by one test are not in
// another's `folder` member.
class Cli : public ::testing::Test {
protected:
    TempFolder folder;

    void SetUp() override {
        // The sample mixes CRLF and LF line ends, has an empty line, and holds the byte E8, which
        // is è in Windows-1252 but not valid UTF-8 here. Decoding therefore shows how line ends
        // are normalised and that the byte survives.
        folder.write("in.txt", "Prima riga\r\nseconda\n\nquarta \xe8\r\n");
        // The key is six bytes long in UTF-8 but four characters, exactly the longest key the
        // program accepts, so a limit counted in bytes would refuse it.
        folder.write("key", "chi\xe2\x82\xac\n"); // "chi€" in UTF-8
    }

    // Runs vestrano-cli with `arguments` in the test's folder, standard input from `input`, and
    // without a controlling terminal, so that it cannot ask for a key wherever the tests run.
    Outcome run(const std::string& arguments, const std::string& input = "") {
        // Written even when `input` is empty, because the shell's `< .stdin` needs the file to
        // exist. Standard input is thus a regular file with a name, which some cases pass as
        // OUTPUT.
        folder.write(".stdin", input);
        // The `cd` comes first, so relative names in `arguments` and the three redirections refer
        // to the test's folder. `arguments` is not quoted and the shell splits it at spaces. The
        // -w makes setsid wait and hand on the program's exit status; without it, setsid could
        // return before the program ends.
        const std::string command = "cd '" + folder.path().string() +
                                    "' && setsid -w '" VESTRANO_CLI "' " + arguments +
                                    " < .stdin > .stdout 2> .stderr";
        const int status = std::system(command.c_str());
        // A process cannot exit with status -1, so an abnormal end of the shell matches no
        // expected status. The captured files are read here, before the loop below removes them.
        Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                        TempFolder::read(folder / ".stdout"), TempFolder::read(folder / ".stderr")};
        // Removing these files keeps them out of the folder listing that a later test compares,
        // and leaves no output behind for the next run.
        for (const char* name : {".stdin", ".stdout", ".stderr"})
            fs::remove(folder / name);
        return outcome;
    }
};

} // namespace

TEST_F(Cli, encode_with_a_fixed_salt_is_reproducible_and_decodes_back) {
    ASSERT_EQ(run("encode --salt 7 --key-file key in.txt a.cod").status, 0);
    ASSERT_EQ(
        run("encode --salt=7 --key-file=key - b.cod", TempFolder::read(folder / "in.txt")).status,
        0);
    const std::string encoded = TempFolder::read(folder / "a.cod");
    EXPECT_EQ(encoded, TempFolder::read(folder / "b.cod"));
    EXPECT_TRUE(encoded.starts_with("07"));

    const Outcome decoded = run("decode --key-file key a.cod -");
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.err, "");
    // The Windows-1252 "è" comes back as a Linux editor saves it, in UTF-8.
    std::string elevenLines = "Prima riga\r\nseconda\r\n\r\nquarta \xc3\xa8\r\n";
    for (int emptyLine = 4; emptyLine < 11; ++emptyLine)
        elevenLines += "\r\n";
    EXPECT_EQ(decoded.out, elevenLines);
}

TEST_F(Cli, encode_with_salt_0_gives_the_known_answer) {
    // 'a' (61) XOR 'x' (78) = 19, 'b' (62) XOR 'y' (79) = 1B; the ten missing lines stay empty.
    folder.write("ab.txt", "ab");
    folder.write("xy", "xy");
    const Outcome outcome = run("encode --salt 0 --key-file xy ab.txt ab.cod");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The first two digits are the salt, 0, and each encoded byte follows as two hexadecimal
    // digits: 00, 19, 1B.
    std::string expected = "00191B\r\n";
    for (int emptyLine = 1; emptyLine < 11; ++emptyLine)
        expected += "\r\n";
    EXPECT_EQ(TempFolder::read(folder / "ab.cod"), expected);
}

TEST_F(Cli, key_comes_from_standard_input_with_a_dash) {
    EXPECT_EQ(run("encode --salt 1 --key-file key in.txt a.cod").status, 0);
    // The key ends at the CR LF, and neither that line end nor "ignored" may become part of it.
    // The result must equal the file encoded with the key file, whose line ends in LF alone.
    EXPECT_EQ(run("encode --salt 1 --key-file - in.txt b.cod", "chi\xe2\x82\xac\r\nignored").status,
              0);
    EXPECT_EQ(TempFolder::read(folder / "a.cod"), TempFolder::read(folder / "b.cod"));
}

TEST_F(Cli, key_files_saved_as_utf16_with_a_byte_order_mark_are_read_as_text) {
    ASSERT_EQ(run("encode --salt 1 --key-file key in.txt reference.cod").status, 0);
    // "chi€" as Notepad saves it as "Unicode" (little-endian) and "Unicode big endian", with a
    // second line that is not part of the key.
    const std::string little("\xff\xfe"
                             "c\0h\0i\0\xac\x20\r\0\n\0x\0",
                             16);
    // Both strings state their length, 16 bytes, because the text contains NUL bytes at which a
    // plain C string would end. The byte order mark takes two bytes and each of the seven
    // characters two more.
    const std::string big("\xfe\xff"
                          "\0c\0h\0i\x20\xac\0\r\0\n\0x",
                          16);
    folder.write("little", little);
    folder.write("big", big);
    // Ten bytes are the mark and the four characters of the key, so this file ends without a line
    // end and must still give the whole key.
    folder.write("unterminated", big.substr(0, 10));
    for (const char* keyFile : {"little", "big", "unterminated"}) {
        const std::string output = std::string(keyFile) + ".cod";
        const Outcome outcome =
            run("encode --salt 1 --key-file " + std::string(keyFile) + " in.txt " + output);
        EXPECT_EQ(outcome.status, 0) << keyFile << ": " << outcome.err;
        EXPECT_EQ(TempFolder::read(folder / output), TempFolder::read(folder / "reference.cod"))
            << keyFile;
    }
    // From standard input too.
    EXPECT_EQ(run("encode --salt 1 --key-file - in.txt piped.cod", little).status, 0);
    EXPECT_EQ(TempFolder::read(folder / "piped.cod"), TempFolder::read(folder / "reference.cod"));
}

TEST_F(Cli, a_key_file_neither_utf8_nor_utf16_is_refused_saying_how_to_save_it) {
    const std::string saveAs = "vestrano-cli: La chiave non è un testo UTF-8 valido: salvare il "
                               "file della chiave come UTF-8 o Unicode.\n";
    struct Case {
        const char* name;
        std::string content;
        std::string message;
    };
    // The mark is a literal of its own because a hexadecimal escape would swallow a following "a"
    // as another digit. In "polish16" the bytes 42 01 are U+0142, low byte first. "odd16" has
    // three bytes after the mark, one and a half code units. In "lone16" 00 D8 is the high
    // surrogate U+D800, followed by a line feed instead of a low surrogate.
    const Case cases[] = {
        {"ansi", "chi\x80\r\n", saveAs}, // "chi€" in Windows-1252
        {"polish16",
         std::string("\xff\xfe"
                     "a\0\x42\x01",
                     6),
         "vestrano-cli: Il carattere \"\xc5\x82\" (U+0142) non è ammesso nella chiave.\n"},
        {"odd16",
         std::string("\xff\xfe"
                     "a\0b",
                     5),
         "vestrano-cli: La chiave non è un testo UTF-16 valido.\n"},
        {"lone16",
         std::string("\xff\xfe"
                     "\x00\xd8\n\0",
                     6),
         "vestrano-cli: La chiave non è un testo UTF-16 valido.\n"},
    };
    for (const Case& c : cases) {
        // Clearing the name first means that a file found after the run was made by that run, not
        // by an earlier case.
        fs::remove(folder / "out");
        folder.write(c.name, c.content);
        const Outcome outcome = run("encode --key-file " + std::string(c.name) + " in.txt out");
        EXPECT_EQ(outcome.status, 2) << c.name;
        EXPECT_EQ(outcome.err, c.message) << c.name;
        EXPECT_FALSE(fs::exists(folder / "out")) << c.name;
    }
}

TEST_F(Cli, a_key_is_read_up_to_its_line_end_from_a_pipe_still_open) {
    ASSERT_EQ(run("encode --salt 1 --key-file key in.txt reference.cod").status, 0);
    // The shell holds the pipe open for writing, both after writing a key into it and as the
    // program's standard input, so no end of input ever comes; `timeout` ends a program that waits
    // for one, and its status 124 fails the test.
    const std::string script = "cd '" + folder.path().string() +
                               "' && mkfifo pipe && exec 3<>pipe && "
                               "printf 'chi\\342\\202\\254\\nrest' >&3 && timeout 60 '" VESTRANO_CLI
                               "' encode --salt 1 --key-file pipe in.txt a.cod && "
                               "printf 'chi\\342\\202\\254\\n' >&3 && timeout 60 '" VESTRANO_CLI
                               "' encode --salt 1 --key-file - in.txt b.cod <&3";
    // The script sits inside double quotes, where the shell leaves a backslash before a digit or
    // an "n" alone, so printf receives the octal escapes and writes E2 82 AC. Opening the pipe for
    // reading and writing at once does not block for want of a partner. Both runs read the same
    // pipe, so "rest" has to leave it with the first key, or the second key would begin with it.
    const int status = std::system(("bash -c \"" + script + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TempFolder::read(folder / "a.cod"), TempFolder::read(folder / "reference.cod"));
    EXPECT_EQ(TempFolder::read(folder / "b.cod"), TempFolder::read(folder / "reference.cod"));
}

TEST_F(Cli, a_key_from_a_terminal_that_cannot_hide_it_is_refused) {
    // A terminal as standard input that is not the program's own (setsid leaves it none): the
    // key cannot be read unseen there. `timeout` ends a program that waits at it.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The terminal side can be opened by name only after grantpt and unlockpt, so both come before
    // the command that uses ptsname.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string command = "cd '" + folder.path().string() + "' && timeout 60 setsid -w '" +
                                VESTRANO_CLI + "' encode --key-file - in.txt out.cod < " +
                                ptsname(master) + " 2> .stderr";
    const int status = std::system(command.c_str());
    // The master side stays open until the command has ended; closing it earlier would hang up the
    // terminal the program has as standard input.
    close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(TempFolder::read(folder / ".stderr"),
              "vestrano-cli: lo standard input è un terminale da cui la chiave non si può leggere "
              "senza eco: indicarla con --key-file FILE.\n");
    EXPECT_FALSE(fs::exists(folder / "out.cod"));
}

TEST_F(Cli, failures_give_their_status_and_message_and_leave_output_untouched) {
    folder.write("plain.cod", "Ciao\r\n");
    folder.write("blank", "  \n");
    folder.write("long", "12345\n");
    folder.write("polish", "\xc5\x82\n");
    folder.write("utf16.txt", std::string("\xff\xfe"
                                          "a\0\x42\x01",
                                          6)); // "ał" from Notepad
    const std::string missing = (folder / "missing.txt").string();
    const std::string noFolder = (folder / "nowhere" / "out").string();

    fs::create_symlink("key", folder / "link-to-key");
    fs::create_hard_link(folder / "key", folder / "other-name-of-key");
    const std::string sameFile =
        "vestrano-cli: la chiave e INPUT non possono venire dallo stesso file.\n"
        "Per l'aiuto: vestrano-cli --help\n";

    struct Case {
        const char* arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"decode --key-file key plain.cod out", 1,
         "vestrano-cli: '$Ci' is not a valid integer value.\n"},
        {"encode --key-file key missing.txt out", 1,
         "vestrano-cli: Cannot open file " + missing + ".\n"},
        {"encode --key-file key utf16.txt out", 1,
         "vestrano-cli: Il carattere \"\xc5\x82\" (U+0142) della riga 1 del testo UTF-16 non "
         "esiste in Windows-1252.\n"},
        {"encode --key-file key in.txt nowhere/out", 1,
         "vestrano-cli: Cannot create file " + noFolder + ".\n"},
        {"encode --key-file blank in.txt out", 2,
         "vestrano-cli: Attenzione ! inserire la chiave\n"},
        {"encode --key-file long in.txt out", 2,
         "vestrano-cli: la chiave non può superare i 4 caratteri.\n"},
        {"encode --key-file polish in.txt out", 2,
         "vestrano-cli: Il carattere \"\xc5\x82\" (U+0142) non è ammesso nella chiave.\n"},
        {"encode in.txt out", 2,
         "vestrano-cli: manca la chiave e non c'è un terminale per chiederla: indicarla con "
         "--key-file FILE.\n"},
        {"encode --salt 255 --key-file key in.txt out", 2,
         "vestrano-cli: il sale deve essere un numero intero da 0 a 254, non \"255\"\n"
         "Per l'aiuto: vestrano-cli --help\n"},
        {"encode --salt 7x --key-file key in.txt out", 2,
         "vestrano-cli: il sale deve essere un numero intero da 0 a 254, non \"7x\"\n"
         "Per l'aiuto: vestrano-cli --help\n"},
        {"encode --salt -1 --key-file key in.txt out", 2,
         "vestrano-cli: il sale deve essere un numero intero da 0 a 254, non \"-1\"\n"
         "Per l'aiuto: vestrano-cli --help\n"},
        {"decode --salt 1 --key-file key in.txt out", 2,
         "vestrano-cli: l'opzione --salt vale solo per encode.\n"
         "Per l'aiuto: vestrano-cli --help\n"},
        {"encode --key-file key in.txt", 2,
         "vestrano-cli: servono due file, INPUT e OUTPUT.\nPer l'aiuto: vestrano-cli --help\n"},
        {"encode --key-file - - out", 2,
         "vestrano-cli: la chiave e INPUT non possono venire entrambi dallo standard input.\n"
         "Per l'aiuto: vestrano-cli --help\n"},
        {"encode --key-file - /dev/stdin out", 2, sameFile},
        {"encode --key-file /dev/stdin - out", 2, sameFile},
        {"decode --key-file key key out", 2, sameFile},
        {"decode --key-file key ./link-to-key out", 2, sameFile},
        {"decode --key-file key other-name-of-key out", 2, sameFile},
        {"cifra in.txt out", 2,
         "vestrano-cli: comando sconosciuto \"cifra\" (encode o decode)\n"
         "Per l'aiuto: vestrano-cli --help\n"},
        {"encode --key-file key foo. out", 1, // a name ending in a full stop gains no other
         "vestrano-cli: Cannot open file " + (folder / "foo.").string() + "\n"},
    };
    for (const Case& c : cases) {
        folder.write("out", "previous");
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        EXPECT_EQ(outcome.err, c.message) << c.arguments;
        EXPECT_EQ(TempFolder::read(folder / "out"), "previous") << c.arguments;
    }
    EXPECT_EQ(
        folder.listing(),
        "blank in.txt key link-to-key long other-name-of-key out plain.cod polish utf16.txt ");
}

TEST_F(Cli, output_may_be_neither_input_nor_the_key_file) {
    std::string manyLines;
    for (int line = 0; line < 14; ++line)
        manyLines += "riga " + std::to_string(line) + "\n";
    folder.write("long.txt", manyLines);
    // The two links give long.txt further names, so INPUT and OUTPUT can differ as text and still
    // be one file. One case below uses both links and not the real name.
    fs::create_symlink("long.txt", folder / "link-to-long.txt");
    fs::create_hard_link(folder / "long.txt", folder / "other-name-of-long.txt");
    const std::string sameAsInput = "vestrano-cli: INPUT e OUTPUT non possono essere lo stesso "
                                    "file.\nPer l'aiuto: vestrano-cli --help\n";
    const std::string sameAsKey = "vestrano-cli: OUTPUT non può essere il file della chiave.\n"
                                  "Per l'aiuto: vestrano-cli --help\n";
    struct Case {
        const char* arguments;
        std::string message;
    };
    // Standard input is the file .stdin, so "- .stdin" saves over the text just read.
    const Case cases[] = {
        {"encode --key-file key long.txt long.txt", sameAsInput},
        {"decode --key-file key long.txt ./long.txt", sameAsInput},
        {"encode --key-file key long.txt link-to-long.txt", sameAsInput},
        {"encode --key-file key link-to-long.txt other-name-of-long.txt", sameAsInput},
        {"encode --key-file key - .stdin", sameAsInput},
        {"encode --key-file key long.txt key", sameAsKey},
        {"encode --key-file key long.txt ./key", sameAsKey},
        {"encode --key-file - long.txt .stdin", sameAsKey},
    };
    for (const Case& c : cases) {
        // The same line serves as the text where INPUT is `-` and as the key where --key-file is
        // `-`. In the other cases the program has no need of it.
        const Outcome outcome = run(c.arguments, "chi\n");
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_EQ(outcome.err, c.message) << c.arguments;
    }
    // Checked once after the loop: no case rewrites these files in between, so damage from any of
    // them would still show here.
    EXPECT_EQ(TempFolder::read(folder / "long.txt"), manyLines);
    EXPECT_EQ(TempFolder::read(folder / "key"), "chi\xe2\x82\xac\n");
}

// Standard output redirected into INPUT or the key file would write over it as OUTPUT would; a
// terminal or a pipe that is also standard input is no file to lose.
TEST_F(Cli, standard_output_may_be_neither_input_nor_the_key_file) {
    const std::string text = TempFolder::read(folder / "in.txt");
    struct Case {
        const char* command;
        int status;
        std::string message;
    };
    const std::string sameAsInput = "vestrano-cli: INPUT e OUTPUT non possono essere lo stesso "
                                    "file.\nPer l'aiuto: vestrano-cli --help\n";
    const std::string sameAsKey = "vestrano-cli: OUTPUT non può essere il file della chiave.\n"
                                  "Per l'aiuto: vestrano-cli --help\n";
    const Case cases[] = {
        {"encode --key-file key in.txt - 1<>in.txt", 2, sameAsInput},
        {"encode --key-file key in.txt - >>in.txt", 2, sameAsInput},
        {"encode --key-file key - - <in.txt 1<>in.txt", 2, sameAsInput},
        {"encode --key-file key in.txt - >>key", 2, sameAsKey},
        {"encode --key-file - in.txt - <key 1<>key", 2, sameAsKey},
        {"encode --salt 1 --key-file key - - <in.txt | cat >/dev/null", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string command = "set -o pipefail && cd '" + folder.path().string() +
                                    "' && setsid -w '" + VESTRANO_CLI + "' " + c.command +
                                    " 2>.stderr";
        const int status = std::system(("bash -c \"" + command + "\"").c_str());
        EXPECT_TRUE(WIFEXITED(status)) << c.command;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.command;
        EXPECT_EQ(TempFolder::read(folder / ".stderr"), c.message) << c.command;
        EXPECT_EQ(TempFolder::read(folder / "in.txt"), text) << c.command;
        EXPECT_EQ(TempFolder::read(folder / "key"), "chi\xe2\x82\xac\n") << c.command;
    }
}

TEST_F(Cli, help_and_version) {
    const Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vestrano-cli 1.0.1.1\n");

    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Uso: vestrano-cli encode")) << help.out;
    // The English help that the English manual page is made from, and its version.
    const std::string english = (folder / "english").string();
    ASSERT_EQ(std::system(("'" VESTRANO_CLI_ENGLISH "' --help > '" + english + "' && '" +
                           VESTRANO_CLI_ENGLISH + "' --version >> '" + english + "'")
                              .c_str()),
              0);
    const std::string englishHelp = TempFolder::read(english);
    EXPECT_TRUE(englishHelp.starts_with("Usage: vestrano-cli encode")) << englishHelp;
    EXPECT_TRUE(englishHelp.ends_with("\n" + version.out)) << englishHelp;
    // Within an 80-column terminal or console, which would break a longer line mid-word.
    for (const std::string& text : {help.out, englishHelp}) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
                return (static_cast<unsigned char>(c) & 0xC0) != 0x80; // not a UTF-8 continuation
            });
            EXPECT_LE(columns, 79) << line;
        }
    }
}

TEST_F(Cli, a_device_or_a_pipe_as_output_is_written_directly) {
    ASSERT_EQ(run("encode --salt 3 --key-file key in.txt reference.cod").status, 0);
    const std::string reference = TempFolder::read(folder / "reference.cod");

    // A device cannot be swapped for a finished file as a regular output could, so success here
    // means that the program writes to what the name already refers to.
    const Outcome toNull = run("encode --salt 3 --key-file key in.txt /dev/null");
    EXPECT_EQ(toNull.status, 0);
    EXPECT_EQ(toNull.err, "");
    // A device that refuses the write reports it as a full disk does.
    const Outcome toFull = run("encode --salt 3 --key-file key in.txt /dev/full");
    EXPECT_EQ(toFull.status, 1);
    EXPECT_EQ(toFull.err, "vestrano-cli: Stream write error.\n");

    // A named pipe read by `cat`, and standard output as a pipe named /dev/stdout; `timeout` ends
    // a program that never opens the pipe, and its status fails the test.
    const std::string script = "cd '" + folder.path().string() +
                               "' && set -o pipefail && mkfifo fifo && "
                               "{ timeout 60 cat fifo > from-fifo & } && timeout 60 '" VESTRANO_CLI
                               "' encode --salt 3 --key-file key in.txt fifo && wait && "
                               "timeout 60 '" VESTRANO_CLI
                               "' encode --salt 3 --key-file key in.txt /dev/stdout | cat > "
                               "from-pipe";
    // With pipefail the last pipeline reports a failure of the encoder, which the success of `cat`
    // would otherwise hide. The `wait` lets the background `cat` finish from-fifo before the
    // comparison below; without it the file might still be incomplete.
    const int status = std::system(("bash -c \"" + script + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TempFolder::read(folder / "from-fifo"), reference);
    EXPECT_EQ(TempFolder::read(folder / "from-pipe"), reference);
    // The name must still be a pipe afterwards: a program that put a new regular file in its place
    // would have changed the folder.
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
}

TEST_F(Cli, a_key_with_a_control_character_is_refused_and_a_space_is_not) {
    struct Case {
        const char* name;
        std::string keyLine;
        std::string message;
    };
    const auto refused = [](int position, const char* code) {
        return "vestrano-cli: il carattere " + std::to_string(position) +
               " della chiave è un carattere di controllo (" + code +
               "), che la finestra non accetta.\n";
    };
    const Case cases[] = {
        {"NUL", std::string("ab\0c\n", 5), refused(3, "U+0000")},
        {"TAB", "\tabc\n", refused(1, "U+0009")},
        {"ESC", "ab\x1b\n", refused(3, "U+001B")},
        {"DEL", "abc\x7f\n", refused(4, "U+007F")},
        {"form feed", "a\fb\n", refused(2, "U+000C")},
        // The five code points that Windows-1252 leaves undefined are control characters too,
        // though they have a byte of the code page.
        {"U+0081", "a\xc2\x81z\n", refused(2, "U+0081")},
        {"U+008D", "\xc2\x8d\n", refused(1, "U+008D")},
        {"U+008F", "ab\xc2\x8f\n", refused(3, "U+008F")},
        {"U+0090", "abc\xc2\x90\n", refused(4, "U+0090")},
        {"U+009D", "\xc2\x9dz\n", refused(1, "U+009D")},
        {"a control character past the fourth", "abcd\x1b\n", refused(5, "U+001B")},
        {"spaces", " a b\n", ""},
        {"the characters of 0x80 to 0x9F that Windows-1252 defines", "\xe2\x82\xac\xc5\xb8\n", ""},
    };
    for (const Case& c : cases) {
        folder.write("control", c.keyLine);
        folder.write("out", "previous");
        const Outcome outcome = run("encode --salt 1 --key-file control in.txt out");
        EXPECT_EQ(outcome.status, c.message.empty() ? 0 : 2) << c.name;
        EXPECT_EQ(outcome.err, c.message) << c.name;
        EXPECT_EQ(TempFolder::read(folder / "out") == "previous", !c.message.empty()) << c.name;
    }
}

TEST_F(Cli, no_file_takes_the_number_of_a_closed_standard_stream) {
    // Else a file opened by the program would take the number, and what is written to the
    // stream would go into that file. strace names every file the program opens and the number
    // it gets. A sanitized build's leak check cannot run under strace, and is left out there.
    for (const int stream : {0, 1, 2}) {
        fs::remove(folder / "out.cod");
        const std::string command = "cd '" + folder.path().string() +
                                    "' && ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
                                    "strace -f -qq -e trace=open,openat -o .calls '" +
                                    VESTRANO_CLI
                                    "' encode --salt 1 --key-file key in.txt out.cod " +
                                    std::to_string(stream) + ">&-";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << stream;
        EXPECT_EQ(WEXITSTATUS(status), 0) << stream;
        EXPECT_TRUE(TempFolder::read(folder / "out.cod").starts_with("01")) << stream;

        std::istringstream calls(TempFolder::read(folder / ".calls"));
        fs::remove(folder / ".calls");
        int programFilesOpened = 0;
        for (std::string call; std::getline(calls, call);) {
            const auto quote = call.find('"');
            const auto equals = call.rfind(" = ");
            if (quote == std::string::npos || equals == std::string::npos ||
                !std::isdigit(static_cast<unsigned char>(call[equals + 3])))
                continue;
            const std::string path = call.substr(quote + 1, call.find('"', quote + 1) - quote - 1);
            // The program's own files, named relative to the folder or inside it.
            if (!path.starts_with("/") || path.starts_with(folder.path().string())) {
                ++programFilesOpened;
                EXPECT_GT(std::stoi(call.substr(equals + 3)), 2) << stream << ": " << call;
            }
        }
        EXPECT_GE(programFilesOpened, 3) << stream; // the key, INPUT and OUTPUT
    }
}

TEST_F(Cli, a_signal_that_dumps_core_leaves_no_core_file) {
    // A core file would hold the key and the text. Seen where the system writes a core file into
    // the working folder under a name of its own.
    std::string pattern;
    std::getline(std::ifstream("/proc/sys/kernel/core_pattern"), pattern);
    if (pattern.empty() || pattern.find_first_of("|/%") != std::string::npos)
        GTEST_SKIP() << "core files are not written as plain names in the working folder here";
    rlimit coreLimit{};
    if (getrlimit(RLIMIT_CORE, &coreLimit) != 0 || coreLimit.rlim_max == 0)
        GTEST_SKIP() << "core files are off for this user";

    // The key file is a FIFO: once the test has opened it for writing, the program has opened it
    // for reading and waits for the key, well past its start.
    ASSERT_EQ(mkfifo((folder / "chiave").c_str(), 0600), 0);
    const pid_t program = fork();
    if (program == 0) {
        rlimit unlimited{coreLimit.rlim_max, coreLimit.rlim_max};
        setrlimit(RLIMIT_CORE, &unlimited);
        if (chdir(folder.path().c_str()) != 0)
            _exit(126);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(VESTRANO_CLI, VESTRANO_CLI, "encode", "--key-file", "chiave", "in.txt", "out.cod",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(program, 0);
    const int key = open((folder / "chiave").c_str(), O_WRONLY);
    ASSERT_GE(key, 0);
    kill(program, SIGQUIT);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    close(key);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGQUIT);
    EXPECT_FALSE(WCOREDUMP(status));
    std::string cores;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with(pattern))
            cores += entry.path().filename().string() + " ";
    }
    EXPECT_EQ(cores, "");
}

TEST_F(Cli, control_characters_of_a_file_name_are_shown_escaped_in_messages) {
    // Written as they are, they would retitle the terminal, clear it and forge a line.
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"a title, a clearing and a forged line", "a\x1b]0;x\x07\x1b[2J\nvestrano-cli: fatto",
         "a\\033]0;x\\a\\033[2J\\nvestrano-cli: fatto"},
        {"tab, carriage return, DEL", "b\t\r\x7f", "b\\t\\r\\177"},
        {"a control character 0x80 to 0x9F (CSI), a byte that is not UTF-8", "c\xc2\x9b\xe8",
         "c\\302\\233\\350"},
        {"a backslash, which doubles", "d\\n", "d\\\\n"},
        {"letters beyond ASCII stay", "perch\xc3\xa9", "perch\xc3\xa9"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run("encode --key-file key " + shellQuoted(c.name) + " out.cod");
        EXPECT_EQ(outcome.status, 1) << c.what;
        EXPECT_EQ(outcome.err, "vestrano-cli: Cannot open file " + (folder.path() / "").string() +
                                   c.shown + ".\n")
            << c.what;
    }
}

namespace {

// A letter with the accented letters, the euro sign and the curly quotes of Windows-1252, as a
// Linux editor saves it (UTF-8, line feeds), as Notepad saves it with a byte-order mark, and in
// Windows-1252 with CR LF, as version 1.0 read it.
const std::string Utf8Letter = "Cara Giulia,\n"
                               "Caff\xc3\xa8, gi\xc3\xa0, pi\xc3\xb9, pu\xc3\xb2, cos\xc3\xac: "
                               "\xc3\x89 \xe2\x80\x9cvero\xe2\x80\x9d l\xe2\x80\x99ho pagato 2 "
                               "\xe2\x82\xac.\n";
const std::string Windows1252Letter =
    "Cara Giulia,\r\n"
    "Caff\xe8, gi\xe0, pi\xf9, pu\xf2, cos\xec: \xc9 \x93vero\x94 "
    "l\x92ho pagato 2 \x80.\r\n";

// The letter encoded under the key "k3y!" and salt 7, worked out from the format's rules: the
// first "C" is ((7 + 0x43) mod 255) XOR "k" (0x6B) = 0x21; the "è" of "Caffè", the 17th
// character and so under "k" again, is ((7 + 0xE8) mod 255) XOR 0x6B = 0x84.
std::string encodedLetter() {
    std::string encoded = "07215B00494C7D095D18431112\r\n"
                          "07215B144C84005E4F1BD44A061C4378124C4405D85814135711C03806BB14E35C074A"
                          "0FBA4C40E04E1D140E49055B02574C0A5EA65E\r\n";
    for (int emptyLine = 2; emptyLine < 11; ++emptyLine)
        encoded += "\r\n";
    return encoded;
}

// `text` with each CR LF as a lone LF.
std::string withLineFeeds(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

} // namespace

TEST_F(Cli, a_letter_in_utf8_with_or_without_a_mark_or_in_windows_1252_encodes_alike) {
    folder.write("k", "k3y!\n");
    folder.write("utf8.txt", Utf8Letter);
    folder.write("bom.txt", "\xef\xbb\xbf" + Utf8Letter);
    folder.write("ansi.txt", Windows1252Letter);
    for (const char* name : {"utf8.txt", "bom.txt", "ansi.txt"}) {
        const Outcome outcome =
            run("encode --salt 7 --key-file k " + std::string(name) + " out.cod");
        EXPECT_EQ(outcome.status, 0) << name;
        EXPECT_EQ(outcome.err, "") << name;
        EXPECT_EQ(TempFolder::read(folder / "out.cod"), encodedLetter()) << name;
    }

    // Decoded on Linux, to a file or to standard output: the UTF-8 letter, with CR LF.
    folder.write("letter.cod", encodedLetter());
    ASSERT_EQ(run("decode --key-file k letter.cod letter.dec").status, 0);
    const std::string decoded = TempFolder::read(folder / "letter.dec");
    EXPECT_EQ(withLineFeeds(decoded), Utf8Letter + std::string(9, '\n'));
    EXPECT_EQ(run("decode --key-file k letter.cod -").out, decoded);
    EXPECT_EQ(std::system(("iconv -f UTF-8 -t UTF-16 '" + (folder / "letter.dec").string() +
                           "' > /dev/null")
                              .c_str()),
              0);

    // A .cod that Notepad saved with a byte-order mark.
    folder.write("bom.cod", "\xef\xbb\xbf" + encodedLetter());
    const Outcome fromBom = run("decode --key-file k bom.cod -");
    EXPECT_EQ(fromBom.status, 0);
    EXPECT_EQ(fromBom.out, decoded);
}

TEST_F(Cli, the_bytes_option_keeps_the_bytes_as_they_are_both_ways) {
    folder.write("k", "k3y!\n");
    folder.write("utf8.txt", Utf8Letter);
    // Each UTF-8 byte is a character of its own: the "è" of "Caffè" is 0xC3, under "k", and 0xA8,
    // under "3": ((7 + 0xC3) mod 255) XOR 0x6B = 0xA1, ((7 + 0xA8) mod 255) XOR 0x33 = 0x9C. The
    // first line, plain ASCII, is the same either way.
    ASSERT_EQ(run("encode --bytes --salt 7 --key-file k utf8.txt raw.cod").status, 0);
    const std::string raw = TempFolder::read(folder / "raw.cod");
    EXPECT_TRUE(raw.starts_with("07215B00494C7D095D18431112\r\n07215B144CA19C")) << raw;
    // The salt and a pair for each of the second line's 67 UTF-8 bytes.
    EXPECT_EQ(raw.find("\r\n", 28) - 28, 2u + 2 * 67);

    // Such a file, as earlier Linux builds made, decodes to the same UTF-8 text either way.
    const Outcome decoded = run("decode --key-file k raw.cod -");
    EXPECT_EQ(withLineFeeds(decoded.out), Utf8Letter + std::string(9, '\n'));
    EXPECT_EQ(run("decode --bytes --key-file k raw.cod -").out, decoded.out);

    // The Windows-1252 letter's file gives its Windows-1252 bytes.
    folder.write("letter.cod", encodedLetter());
    std::string elevenLines = Windows1252Letter;
    for (int emptyLine = 2; emptyLine < 11; ++emptyLine)
        elevenLines += "\r\n";
    EXPECT_EQ(run("decode --bytes --key-file k letter.cod -").out, elevenLines);
}

TEST_F(Cli, a_utf8_character_windows_1252_lacks_is_refused_with_its_line) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"Caro Pawe\xc5\x82\n",
         "vestrano-cli: Il carattere \"\xc5\x82\" (U+0142) della riga 1 del testo UTF-8 non esiste "
         "in Windows-1252.\n"},
        {"Ciao,\r\nsorriso\rgi\xc3\xa0 \xf0\x9f\x98\x80\n",
         "vestrano-cli: Il carattere \"\xf0\x9f\x98\x80\" (U+1F600) della riga 3 del testo UTF-8 "
         "non esiste in Windows-1252.\n"},
    };
    for (const Case& c : cases) {
        folder.write("letter.txt", c.text);
        folder.write("out", "previous");
        const Outcome outcome = run("encode --key-file key letter.txt out");
        EXPECT_EQ(outcome.status, 1) << c.text;
        EXPECT_EQ(outcome.err, c.message) << c.text;
        EXPECT_EQ(TempFolder::read(folder / "out"), "previous") << c.text;
    }
}

TEST_F(Cli, a_line_of_4096_accented_letters_in_utf8_encodes_whole) {
    std::string line;
    for (int i = 0; i < 4096; ++i)
        line += "\xc3\xa8";
    folder.write("long.txt", line + "\n");
    const Outcome encoded = run("encode --salt 1 --key-file key long.txt long.cod");
    EXPECT_EQ(encoded.status, 0);
    EXPECT_EQ(encoded.err, "");
    const Outcome decoded = run("decode --key-file key long.cod -");
    EXPECT_EQ(decoded.out.substr(0, decoded.out.find("\r\n")), line);
}

TEST_F(Cli, a_result_that_leaves_part_of_the_text_out_is_warned_of) {
    const std::string warning = "vestrano-cli: attenzione: il risultato lascia fuori parte di "
                                "INPUT: ";
    std::string elevenLines, twelveLines;
    for (int line = 1; line <= 12; ++line)
        (line <= 11 ? elevenLines : twelveLines) += "riga " + std::to_string(line) + "\n";
    twelveLines = elevenLines + twelveLines;
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"eleven short lines", elevenLines, ""},
        {"a twelfth line", twelveLines, warning + "le righe dopo l'undicesima.\n"},
        {"a line of 5000 characters", "uno\n" + std::string(5000, 'x') + "\n",
         warning + "i caratteri oltre i primi 4096 della riga 2.\n"},
        {"a byte 0", std::string("prima\0dopo", 10), warning + "quanto segue il primo byte 0.\n"},
        {"all three", std::string(4097, 'x') + twelveLines + std::string("\0.", 2),
         warning + "le righe dopo l'undicesima; i caratteri oltre i primi 4096 della riga 1; "
                   "quanto segue il primo byte 0.\n"},
    };
    for (const Case& c : cases) {
        folder.write("text.txt", c.text);
        fs::remove(folder / "out");
        const Outcome outcome = run("encode --key-file key text.txt out");
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_EQ(outcome.err, c.message) << c.name;
        EXPECT_TRUE(fs::exists(folder / "out")) << c.name;
    }
    // Decoding a long encoded line reads it whole, so only one past 8194 characters is warned of.
    folder.write("long.cod", "07" + std::string(2 * 4096, 'A') + "\r\n");
    EXPECT_EQ(run("decode --key-file key long.cod -").err, "");
    folder.write("long.cod", "07" + std::string(2 * 4096 + 2, 'A') + "\r\n");
    EXPECT_EQ(run("decode --key-file key long.cod -").err,
              warning + "i caratteri oltre i primi 8194 della riga 1.\n");
}

TEST_F(Cli, every_byte_but_0_cr_and_lf_comes_back_through_a_decode_and_a_new_encode) {
    // As a wrong-key decode would give them: the bytes encoded as they are, decoded to a text
    // file, and that file encoded again under the same salt gives the same encoded file.
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            bytes.push_back(static_cast<char>(byte));
    }
    folder.write("bytes.txt", bytes);
    ASSERT_EQ(run("encode --bytes --salt 9 --key-file key bytes.txt bytes.cod").status, 0);
    ASSERT_EQ(run("decode --key-file key bytes.cod bytes.dec").status, 0);
    EXPECT_EQ(std::system(
                  ("iconv -f UTF-8 -t UTF-16 '" + (folder / "bytes.dec").string() + "' > /dev/null")
                      .c_str()),
              0);
    ASSERT_EQ(run("encode --salt 9 --key-file key bytes.dec again.cod").status, 0);
    EXPECT_EQ(TempFolder::read(folder / "again.cod"), TempFolder::read(folder / "bytes.cod"));
}
