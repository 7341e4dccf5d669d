// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Runs.h"
#include "ErrorMessage.h"
#include "LineCipher.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <array>

using namespace vestrano;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Stands in for the window: answers with a set key and save path, and records what a run did.
class RecordingHost : public RunHost {
public:
    std::string typedKey = "k3y";
    // Left empty, it answers the save dialog as a user who cancels.
    std::optional<fs::path> saveAnswer;

    bool acceptsLeftOut = true;

    int warnings = 0;
    std::vector<std::string> leftOutSeen;
    int dialogs = 0;
    // Starts at a range that differs from the 0 to 10 a run sets, so an unchanged pair proves that
    // the gauge was not touched.
    std::pair<int, int> gaugeRange{0, 100};
    std::vector<int> progressSeen;
    // Stays at -1 until a dialog is asked for, since 0 is a real gauge position.
    int progressAtDialog = -1;
    bool commandsEnabled = true;

    int progress() const { return progressSeen.empty() ? 0 : progressSeen.back(); }

    std::string key() override { return typedKey; }
    void warnMissingKey() override { ++warnings; }
    void setGaugeRange(int minimum, int maximum) override { gaugeRange = {minimum, maximum}; }
    void setGaugeProgress(int value) override { progressSeen.push_back(value); }
    bool acceptLeftOut(const std::string& leftOut) override {
        leftOutSeen.push_back(leftOut);
        return acceptsLeftOut;
    }
    std::optional<fs::path> chooseSaveFile() override {
        ++dialogs;
        progressAtDialog = progress();
        return saveAnswer;
    }
    void setCommandsEnabled(bool enabled) override { commandsEnabled = enabled; }
};

// Gives the same salt at each call, which makes the encoded text predictable.
SaltSource fixedSalt(std::uint8_t salt) {
    return [salt] { return salt; };
}

SourceBuffer sourceOf(std::string text) {
    SourceBuffer source;
    source.setText(std::move(text));
    return source;
}

} // namespace

TEST(runs, encode_then_decode_gives_back_the_first_eleven_lines) {
    TempFolder folder;
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 13; ++i) {
        const std::string line = i == 2   ? ""
                                 : i == 4 ? std::string(5000, 'L')
                                          : "riga " + std::to_string(i);
        text += line + "\r\n";
        if (i < RunLineCount)
            expected.push_back(line.substr(0, SourceBuffer::MaxLineLength));
    }
    expected.resize(RunLineCount);

    RecordingHost host;
    host.saveAnswer = folder / "out.cod";
    OutputBuffer output;
    EncodeRun(sourceOf(text), output, host, fixedSalt(0x0C));

    const std::string encoded = TempFolder::read(folder / "out.cod");
    // The saved file is read back through a SourceBuffer, as a later decoding run would receive
    // it.
    SourceBuffer encodedSource;
    encodedSource.load(folder / "out.cod");
    ASSERT_EQ(encodedSource.lineCount(), 11u);
    EXPECT_TRUE(encoded.ends_with("\r\n"));
    EXPECT_EQ(encodedSource.line(0).substr(0, 2), "0C");
    // An empty line is encoded as an empty line, without even the salt's two digits.
    EXPECT_EQ(encodedSource.line(2), "");
    // Two digits for the salt and two for each of the 4096 characters kept: 2 + 2 * 4096 = 8194.
    // The longer length must be asked for, as the default one would cut the digits.
    EXPECT_EQ(encodedSource.line(4, SourceBuffer::MaxEncodedLineLength).size(), 8194u);
    EXPECT_EQ(host.gaugeRange, std::make_pair(0, 10));
    // The gauge shows the index of the line about to be converted, so eleven lines give 0 to 10;
    // the last 0 comes after the save.
    EXPECT_EQ(host.progressSeen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    EXPECT_EQ(host.progressAtDialog, 10);
    EXPECT_FALSE(host.commandsEnabled);

    RecordingHost decodeHost;
    decodeHost.saveAnswer = folder / "out.dec";
    // The output still holds the encoded lines here, so the run has to clear it before adding its
    // own.
    DecodeRun(encodedSource, output, decodeHost);
    EXPECT_EQ(output.lines(), expected);
    EXPECT_FALSE(decodeHost.commandsEnabled);
    EXPECT_EQ(decodeHost.progress(), 0);
}

TEST(runs, short_source_still_gives_eleven_lines) {
    RecordingHost host;
    OutputBuffer output;
    EncodeRun(sourceOf("solo"), output, host, fixedSalt(1));
    ASSERT_EQ(output.lines().size(), 11u);
    EXPECT_FALSE(output.lines()[0].empty());
    // Lines past the end of the source read as empty and are encoded as empty, so the output keeps
    // its fixed length.
    for (int i = 1; i < RunLineCount; ++i)
        EXPECT_EQ(output.lines()[i], "") << i;
}

TEST(runs, blank_key_warns_and_changes_nothing) {
    // The s suffix keeps the length of a key that holds a NUL; a plain literal would be cut there
    // and test the empty key again.
    for (const std::string& key : {""s, " "s, "\t\x01 "s, "    "s, "\0 "s}) {
        RecordingHost host;
        host.typedKey = key;
        OutputBuffer output;
        output.append("earlier");
        EncodeRun(sourceOf("testo"), output, host, fixedSalt(1));
        DecodeRun(sourceOf("0041"), output, host);
        // One warning from each of the two runs.
        EXPECT_EQ(host.warnings, 2);
        EXPECT_EQ(output.lines(), std::vector<std::string>{"earlier"});
        EXPECT_EQ(host.gaugeRange, std::make_pair(0, 100));
        EXPECT_TRUE(host.progressSeen.empty());
        EXPECT_EQ(host.dialogs, 0);
        EXPECT_TRUE(host.commandsEnabled);
    }
}

TEST(runs, a_key_no_one_could_type_is_refused_with_the_key_box_message) {
    // Whatever put it in the box: the runs check the box's rules again.
    struct Case {
        std::string key; // as Windows-1252 bytes
        std::string message;
    };
    const std::string control =
        "Un a capo o un carattere di controllo non può far parte della chiave";
    const std::string tooLong = "La chiave ha al massimo 4 caratteri";
    const Case cases[] = {
        {"abcde", tooLong},
        {"ab\tc", control},
        {"ab\x7f", control},
        {"abcd\x1b", control}, // the control character is named before the length
        // The five bytes Windows-1252 leaves undefined, which stand for C1 control characters.
        {"ab\x81", control},
        {"\x8d", control},
        {"a\x8f", control},
        {"\x90z", control},
        {"\x9d\x9d", control},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        RecordingHost host;
        host.typedKey = c.key;
        host.saveAnswer = folder / "out.cod";
        OutputBuffer output;
        output.append("earlier");
        EXPECT_EQ(errorMessageOf([&] { EncodeRun(sourceOf("testo"), output, host, fixedSalt(1)); }),
                  c.message)
            << c.key;
        EXPECT_EQ(errorMessageOf([&] { DecodeRun(sourceOf("0041"), output, host); }), c.message)
            << c.key;
        EXPECT_EQ(output.lines(), std::vector<std::string>{"earlier"}) << c.key;
        EXPECT_TRUE(host.progressSeen.empty()) << c.key;
        EXPECT_EQ(host.dialogs, 0) << c.key;
        EXPECT_TRUE(host.commandsEnabled) << c.key;
        EXPECT_EQ(folder.listing(), "") << c.key;
    }
    // The bytes of 0x80 to 0x9F that Windows-1252 defines are ordinary key characters ("€Ÿ").
    RecordingHost host;
    host.typedKey = "\x80\x9f";
    OutputBuffer output;
    EncodeRun(sourceOf("abc"), output, host, fixedSalt(9));
    EXPECT_EQ(output.lines().size(), 11u);
}

TEST(runs, key_is_used_untrimmed) {
    RecordingHost host;
    host.typedKey = " a ";
    OutputBuffer output;
    EncodeRun(sourceOf("abc"), output, host, fixedSalt(9));
    // A fresh cursor starts at the key's first character, as the run does for its first line; here
    // that character is a space.
    KeyCursor cursor;
    EXPECT_EQ(output.lines()[0], EncodeLine("abc", " a ", 9, cursor));
    EXPECT_EQ(host.warnings, 0);
}

TEST(runs, cancelled_save_writes_nothing_and_ends_idle) {
    TempFolder folder;
    // With no save path set, the dialog counts as cancelled. The run then ends as after a
    // successful save, with the gauge at 0 and the commands disabled.
    RecordingHost host;
    OutputBuffer output;
    EncodeRun(sourceOf("testo"), output, host, fixedSalt(1));
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_FALSE(host.commandsEnabled);
    EXPECT_EQ(host.progress(), 0);
    EXPECT_EQ(folder.listing(), "");
}

TEST(runs, failed_save_leaves_commands_enabled_and_gauge_full) {
    TempFolder folder;
    RecordingHost host;
    host.saveAnswer = folder / "missing" / "out.cod";
    OutputBuffer output;
    // The error comes after all eleven lines are converted, so it passes to the caller with the
    // output complete, and the closing steps that reset the gauge and disable the commands are not
    // reached.
    EXPECT_EQ(errorMessageOf([&] { EncodeRun(sourceOf("testo"), output, host, fixedSalt(1)); }),
              "Cannot create file " + host.saveAnswer->string());
    EXPECT_TRUE(host.commandsEnabled);
    EXPECT_EQ(host.progress(), 10);
    EXPECT_EQ(output.lines().size(), 11u);
}

TEST(runs, conversion_error_stops_at_the_failing_line) {
    RecordingHost host;
    OutputBuffer output;
    // The first line decodes and the empty one stays empty. The third fails at once, because its
    // first two characters, "Ci", are read as the salt's hexadecimal digits. Two lines are
    // therefore in the output, and the gauge stands at index 2.
    const SourceBuffer plainText = sourceOf("0041\r\n\r\nCiao mondo\r\n");
    EXPECT_EQ(errorMessageOf([&] { DecodeRun(plainText, output, host); }),
              "'$Ci' is not a valid integer value");
    EXPECT_EQ(output.lines().size(), 2u);
    EXPECT_EQ(host.progress(), 2);
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_TRUE(host.commandsEnabled);

    // Retried after the error, a run saves only its own eleven lines.
    EncodeRun(plainText, output, host, fixedSalt(1));
    EXPECT_EQ(output.lines().size(), 11u);
}

TEST(runs, one_salt_per_encode_run) {
    int draws = 0;
    RecordingHost host;
    OutputBuffer output;
    // The source counts its calls: a salt drawn per line would give three or more draws instead of
    // one.
    EncodeRun(sourceOf("a\nb\nc"), output, host, [&] {
        ++draws;
        return std::uint8_t{0x7F};
    });
    EXPECT_EQ(draws, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(output.lines()[i].substr(0, 2), "7F");
}

TEST(runs, salts_drawn_in_a_row_take_every_value_and_repeat_only_by_chance) {
    // Bounds that a fair draw from 0 to 254 misses with a probability below 1e-13:
    // - a given salt is absent from a million draws with probability (254/255)^1000000, so some
    //   salt is absent with probability below 255 times that, 1e-168;
    // - of the 999,999 pairs of draws in a row, about 3,922 agree (1 in 255); 4,400 or more agree
    //   with probability 3e-14 (the binomial distribution's tail, summed exactly).
    // A generator seeded from the clock at each draw repeats itself within one tick of it; a
    // source that gives a value again half as often again as chance, as some processors' RDSEED
    // does on a virtual machine, agrees about 5,700 times.
    constexpr int Draws = 1000000;
    std::array<int, 256> timesDrawn{};
    int repeats = 0;
    int previous = -1;
    for (int i = 0; i < Draws; ++i) {
        const int salt = randomSalt();
        ++timesDrawn[salt];
        repeats += salt == previous;
        previous = salt;
    }
    std::vector<int> neverDrawn;
    for (int salt = 0; salt <= 254; ++salt) {
        if (timesDrawn[salt] == 0)
            neverDrawn.push_back(salt);
    }
    EXPECT_EQ(neverDrawn, std::vector<int>{});
    EXPECT_EQ(timesDrawn[255], 0) << "salt 255 drawn";
    EXPECT_LT(repeats, 4400);
}

TEST(runs, any_character_above_a_space_makes_a_key) {
    // Under salt 9, "abc" is 6A 6B 6C before the key.
    struct Case {
        std::string key;
        std::string encoded;
    };
    // The code starts with the salt, 09. Each character then has the salt added and is XORed with
    // the next key character, the key starting over at its end. For "!" (21), 'a' gives 61 + 09 =
    // 6A, and 6A XOR 21 = 4B. For " ~ " the key bytes 20, 7E, 20 turn 6A 6B 6C into 4A 15 4C.
    const Case cases[] = {
        {"!", "094B4A4D"},    // the lowest character that is not trimmed
        {"\xa0", "09CACBCC"}, // a no-break space, above 127
        {" ~ ", "094A154C"},  // spaces around count as key characters
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.typedKey = c.key;
        OutputBuffer output;
        EncodeRun(sourceOf("abc"), output, host, fixedSalt(9));
        EXPECT_EQ(host.warnings, 0) << c.key;
        ASSERT_EQ(output.lines().size(), 11u) << c.key;
        EXPECT_EQ(output.lines()[0], c.encoded) << c.key;
    }
}

TEST(runs, what_a_run_leaves_out_is_said_before_the_save_dialog) {
    std::string elevenLines;
    for (int line = 0; line < RunLineCount; ++line)
        elevenLines += "riga\r\n";
    const std::string past = std::string(SourceBuffer::MaxLineLength + 1, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::string encode;
        std::string decode;
    };
    const Case cases[] = {
        {"eleven lines", elevenLines, "", ""},
        {"eleven lines and an empty twelfth", elevenLines + "\n", "le righe dopo l'undicesima",
         "le righe dopo l'undicesima"},
        {"lines 2 and 11 too long", "a\n" + past + "\n\n\n\n\n\n\n\n\n" + past,
         "i caratteri oltre i primi 4096 delle righe 2 e 11", ""},
        {"three lines too long", past + "\n" + past + "\n" + past,
         "i caratteri oltre i primi 4096 delle righe 1, 2 e 3", ""},
        {"exactly 4096", std::string(SourceBuffer::MaxLineLength, 'x'), "", ""},
        {"a long twelfth line", elevenLines + past, "le righe dopo l'undicesima",
         "le righe dopo l'undicesima"},
        {"a byte 0", "a\0b"s, "quanto segue il primo byte 0", "quanto segue il primo byte 0"},
        {"a line too long to decode", std::string(SourceBuffer::MaxEncodedLineLength + 1, '0'),
         "i caratteri oltre i primi 4096 della riga 1",
         "i caratteri oltre i primi 8194 della riga 1"},
    };
    for (const Case& c : cases) {
        const SourceBuffer source = sourceOf(c.text);
        EXPECT_EQ(leftOutBy(source, SourceBuffer::MaxLineLength), c.encode) << c.name;
        EXPECT_EQ(leftOutBy(source, SourceBuffer::MaxEncodedLineLength), c.decode) << c.name;
    }

    // Asked once, before the dialog; declined, nothing is saved and the run ends as a cancelled
    // save does.
    RecordingHost host;
    OutputBuffer output;
    EncodeRun(sourceOf(elevenLines + "dodici"), output, host, fixedSalt(1));
    EXPECT_EQ(host.leftOutSeen, std::vector<std::string>{"le righe dopo l'undicesima"});
    EXPECT_EQ(host.dialogs, 1);
    RecordingHost declining;
    declining.acceptsLeftOut = false;
    EncodeRun(sourceOf(elevenLines + "dodici"), output, declining, fixedSalt(1));
    EXPECT_EQ(declining.leftOutSeen.size(), 1u);
    EXPECT_EQ(declining.dialogs, 0);
    EXPECT_FALSE(declining.commandsEnabled);
    EXPECT_EQ(declining.progress(), 0);
    RecordingHost quiet;
    EncodeRun(sourceOf(elevenLines), output, quiet, fixedSalt(1));
    EXPECT_TRUE(quiet.leftOutSeen.empty());
}

TEST(runs, every_byte_but_0_cr_and_lf_survives_a_saved_decode_encoded_again) {
    // A wrong-key decode can give any byte; the text saved from it, opened and encoded again
    // under the same salt, must give the same encoded file, on Linux (UTF-8) and Windows alike.
    TempFolder folder;
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            bytes.push_back(static_cast<char>(byte));
    }
    RecordingHost host;
    OutputBuffer encoded;
    SourceBuffer source;
    source.setText(bytes, TextEncoding::Bytes);
    EncodeRun(source, encoded, host, fixedSalt(9));
    encoded.save(folder / "a.cod");

    SourceBuffer encodedSource;
    encodedSource.load(folder / "a.cod");
    OutputBuffer decoded;
    host.saveAnswer = folder / "a.dec";
    DecodeRun(encodedSource, decoded, host);
    EXPECT_EQ(decoded.lines()[0], bytes);

    SourceBuffer reopened;
    reopened.load(folder / "a.dec");
    EXPECT_EQ(reopened.line(0), bytes);
    OutputBuffer again;
    host.saveAnswer.reset();
    EncodeRun(reopened, again, host, fixedSalt(9));
    EXPECT_EQ(again.lines(), encoded.lines());
}
