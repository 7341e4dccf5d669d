// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Runs.h"

#include "LineCipher.h"

#include <algorithm>
#include <random>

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

void finishRun(const OutputBuffer& output, RunHost& host) {
    if (const auto path = host.chooseSaveFile())
        output.save(*path);
    host.setCommandsEnabled(false);
    host.setGaugeProgress(0);
}

} // namespace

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
    finishRun(output, host);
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
    finishRun(output, host);
}

} // namespace vestrano
