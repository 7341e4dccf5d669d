// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The source buffer on arbitrary bytes: the text ends at the first byte 0 and splits into lines
// at CR LF, a lone CR and a lone LF, whatever order the lines are read in (the buffer splits
// lazily) and whatever it held before.

#include "SourceBuffer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace vestrano;

namespace {

// A text that starts with a UTF-16 byte-order mark is converted before it is split; the unit tests
// cover that, and the model here knows 8-bit text only.
bool startsAsUtf16(std::string_view text) {
    return text.size() >= 2 &&
           ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
}

[[noreturn]] void mismatch(const char* what) {
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// The lines, one character at a time: CR LF, CR and LF each end a line; a text that ends with a
// line end has no empty line after it.
std::vector<std::string> referenceLines(std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(current);
            current.clear();
            open = false;
        } else {
            current.push_back(text[i]);
            open = true;
        }
    }
    if (open)
        lines.push_back(current);
    return lines;
}

void checkLine(const SourceBuffer& buffer, const std::vector<std::string>& lines, std::size_t index,
               std::size_t maxLength) {
    const std::string expected =
        index < lines.size() ? lines[index].substr(0, maxLength) : std::string();
    if (buffer.line(index, maxLength) != expected)
        mismatch("line differs from the splitting rules");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    constexpr std::size_t lengths[] = {
        0, 1, 2, 3, 5, 16, SourceBuffer::MaxLineLength, SourceBuffer::MaxEncodedLineLength};
    const std::size_t maxLength = input.PickValueInArray(lengths);
    std::vector<std::size_t> reads(input.ConsumeIntegralInRange<std::size_t>(0, 12));
    for (std::size_t& index : reads)
        index = input.ConsumeIntegralInRange<std::size_t>(0, 24);

    // A previous text, partly split, must leave no trace.
    const std::string previous = input.ConsumeRandomLengthString(64);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    if (startsAsUtf16(previous) || startsAsUtf16(bytes))
        return 0;
    SourceBuffer buffer;
    buffer.setText(previous, TextEncoding::Bytes);
    for (std::size_t index : reads)
        buffer.line(index, maxLength);

    buffer.setText(bytes, TextEncoding::Bytes);
    if (buffer.text() != std::string_view(bytes).substr(0, bytes.find('\0')))
        mismatch("text does not end at the first byte 0");

    const std::vector<std::string> lines = referenceLines(bytes);
    for (std::size_t index : reads)
        checkLine(buffer, lines, index, maxLength);
    if (buffer.lineCount() != lines.size())
        mismatch("line count differs from the splitting rules");
    for (std::size_t index = 0; index <= lines.size(); ++index)
        checkLine(buffer, lines, index, maxLength);

    buffer.clear();
    if (!buffer.empty() || buffer.lineCount() != 0 || !buffer.line(0).empty())
        mismatch("a cleared buffer still holds text");
    return 0;
}
