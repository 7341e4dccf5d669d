// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decode after encode, for every salt the encoder draws (0 to 254) and lines of up to 4096
// characters holding any byte but 0: every line comes back exactly, both line by line and through
// the two runs and the saved file's bytes.

#include "Error.h"
#include "KeyRules.h"
#include "LineCipher.h"
#include "OutputBuffer.h"
#include "Runs.h"
#include "SourceBuffer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace vestrano;

namespace {

[[noreturn]] void mismatch(const char* what) {
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// Answers the runs without a user: the key, and no file to save to.
class Host : public RunHost {
public:
    explicit Host(std::string key)
        : m_key(std::move(key)) {}
    std::string key() override { return m_key; }
    void warnMissingKey() override { warned = true; }
    void setGaugeRange(int, int) override {}
    void setGaugeProgress(int) override {}
    bool acceptLeftOut(const std::string&) override { return true; }
    std::optional<std::filesystem::path> chooseSaveFile() override { return std::nullopt; }
    void setCommandsEnabled(bool) override {}
    bool warned = false;

private:
    std::string m_key;
};

bool isEncodedLine(std::string_view encoded, std::string_view line, std::uint8_t salt) {
    static constexpr char digits[] = "0123456789ABCDEF";
    if (line.empty())
        return encoded.empty();
    if (encoded.size() != 2 + 2 * line.size() || encoded[0] != digits[salt >> 4] ||
        encoded[1] != digits[salt & 15])
        return false;
    return encoded.find_first_not_of(digits) == std::string_view::npos;
}

// Lines of any byte but 0, separated by 0, each cut to the longest line a run reads.
std::vector<std::string> linesOf(std::string_view bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        lines.emplace_back(bytes.substr(start, std::min(end - start, SourceBuffer::MaxLineLength)));
        start = end + 1;
    }
    return lines;
}

void roundTripLines(const std::vector<std::string>& lines, const std::string& key,
                    std::uint8_t salt) {
    KeyCursor encodeCursor, decodeCursor;
    for (const std::string& line : lines) {
        const std::string encoded = EncodeLine(line, key, salt, encodeCursor);
        if (!isEncodedLine(encoded, line, salt))
            mismatch("encoded line is not the salt and one upper-case pair per character");
        if (DecodeLine(encoded, key, decodeCursor) != line)
            mismatch("line does not come back");
        if (encodeCursor.position() != decodeCursor.position())
            mismatch("key cursors part ways");
    }
}

// A text that starts with a UTF-16 byte-order mark is converted before it is split; the unit tests
// cover that, and the model here knows 8-bit text only.
bool startsAsUtf16(std::string_view text) {
    return text.size() >= 2 &&
           ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
}

// The same text through the runs: encode, save to bytes, load those bytes, decode.
void roundTripRuns(const std::string& text, const std::string& key, std::uint8_t salt) {
    SourceBuffer source;
    source.setText(text, TextEncoding::Bytes);
    OutputBuffer encoded;
    Host host(key);
    // A key that is not blank but breaks the key's rules is refused with the key box's message.
    const auto fault = isBlankKey(key) ? std::nullopt : findKeyFault(std::string_view(key));
    try {
        EncodeRun(source, encoded, host, [salt] { return salt; });
    } catch (const Error& error) {
        if (!fault || error.what() != keyFaultMessage(*fault))
            mismatch("an encode run refused a key the rules allow, or with another message");
        if (!encoded.lines().empty())
            mismatch("a refused key still produced lines");
        return;
    }
    if (fault)
        mismatch("an encode run took a key that breaks the key's rules");
    if (host.warned != isBlankKey(key))
        mismatch("missing-key warning for a key that is not blank, or none for a blank one");
    if (host.warned) {
        if (!encoded.lines().empty())
            mismatch("a blank key still produced lines");
        return;
    }
    if (encoded.lines().size() != RunLineCount)
        mismatch("an encode run did not produce eleven lines");

    SourceBuffer reloaded;
    reloaded.setText(encoded.serialized(), TextEncoding::Bytes);
    OutputBuffer decoded;
    DecodeRun(reloaded, decoded, host);
    for (int i = 0; i < RunLineCount; ++i) {
        if (decoded.lines().at(i) != source.line(i))
            mismatch("a line does not come back through the runs");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto salt = input.ConsumeIntegralInRange<std::uint8_t>(0, 254);
    std::string key = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(1, 4));
    if (key.empty())
        key = "k";
    const std::string rest = input.ConsumeRemainingBytesAsString();

    roundTripLines(linesOf(rest), key, salt);
    if (!startsAsUtf16(rest))
        roundTripRuns(rest, key, salt);
    return 0;
}
