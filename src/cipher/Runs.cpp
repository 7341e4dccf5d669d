// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Runs.h"

#include "LineCipher.h"

#include <algorithm>
#include <random>
#include <vector>

namespace vestrano {

namespace {

// The start both runs share: the key, or nothing when it is blank and the user has been warned;
// then the gauge's range and an empty output buffer. A key that breaks the key box's rules is an
// error, whatever put it in the box (a program over the accessibility interface, a test).
std::optional<std::string> beginRun(OutputBuffer& output, RunHost& host) {
    std::string key = host.key();
    if (isBlankKey(key)) {
        host.warnMissingKey();
        return std::nullopt;
    }
    checkKey(key);
    host.setGaugeRange(0, RunLineCount - 1);
    // A fresh buffer for every run: a run retried after an error saves only its own lines.
    output.clear();
    return key;
}

void finishRun(const SourceBuffer& source, const OutputBuffer& output, RunHost& host,
               std::size_t maxLineLength) {
    const std::string leftOut = leftOutBy(source, maxLineLength);
    if (leftOut.empty() || host.acceptLeftOut(leftOut)) {
        if (const auto path = host.chooseSaveFile())
            output.save(*path);
    }
    host.setCommandsEnabled(false);
    host.setGaugeProgress(0);
}

} // namespace

std::string leftOutBy(const SourceBuffer& source, std::size_t maxLineLength) {
    std::vector<std::string> parts;
    if (source.hasLine(RunLineCount))
        parts.emplace_back("le righe dopo l'undicesima");
    std::vector<std::size_t> longLines; // counted from 1, as the user counts them
    for (std::size_t i = 0; i < RunLineCount; ++i) {
        if (source.line(i, maxLineLength + 1).size() > maxLineLength)
            longLines.push_back(i + 1);
    }
    if (!longLines.empty()) {
        std::string part = "i caratteri oltre i primi " + std::to_string(maxLineLength) +
                           (longLines.size() == 1 ? " della riga " : " delle righe ");
        for (std::size_t i = 0; i < longLines.size(); ++i) {
            if (i > 0)
                part += i + 1 == longLines.size() ? " e " : ", ";
            part += std::to_string(longLines[i]);
        }
        parts.push_back(std::move(part));
    }
    if (source.cutAtNul())
        parts.emplace_back("quanto segue il primo byte 0");
    std::string words;
    for (const std::string& part : parts)
        words += (words.empty() ? "" : "; ") + part;
    return words;
}

bool isBlankKey(std::string_view key) {
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

std::uint8_t randomSalt() {
    // Straight from the system's source of randomness: a generator seeded from the clock gives
    // every run within one tick of it the same salt. The source is named rather than left to the
    // library: libstdc++'s default on Linux is the processor's RDSEED instruction, which on some
    // virtual machines gives the same value twice in a row half as often again as chance would.
#ifdef _WIN32
    std::random_device entropy("rand_s");
#else
    std::random_device entropy("getentropy");
#endif
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 254)(entropy));
}

void EncodeRun(const SourceBuffer& source, OutputBuffer& output, RunHost& host,
               const SaltSource& drawSalt) {
    const auto key = beginRun(output, host);
    if (!key)
        return;
    const std::uint8_t salt = drawSalt();
    KeyCursor cursor;
    for (int i = 0; i < RunLineCount; ++i) {
        host.setGaugeProgress(i);
        output.append(EncodeLine(source.line(i), *key, salt, cursor));
    }
    finishRun(source, output, host, SourceBuffer::MaxLineLength);
}

void DecodeRun(const SourceBuffer& source, OutputBuffer& output, RunHost& host) {
    const auto key = beginRun(output, host);
    if (!key)
        return;
    KeyCursor cursor;
    for (int i = 0; i < RunLineCount; ++i) {
        host.setGaugeProgress(i);
        // Encoded lines are read whole: they are up to twice as long as their source lines.
        output.append(DecodeLine(source.line(i, SourceBuffer::MaxEncodedLineLength), *key, cursor));
    }
    finishRun(source, output, host, SourceBuffer::MaxEncodedLineLength);
}

} // namespace vestrano
