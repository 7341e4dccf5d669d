// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// EncodeLine and DecodeLine on the longest line a run reads, beside memcpy of as many bytes.
// Throughput counts source characters, the 4096 characters of the text line, in both directions
// (decoding reads the 8194 characters that encode them), in decimal units: 1G/s is 10^9 per second.

#include "KeyCursor.h"
#include "LineCipher.h"
#include "SourceBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

using namespace vestrano;

namespace {

constexpr std::size_t LineLength = SourceBuffer::MaxLineLength;
constexpr std::uint8_t Salt = 0x5A;

// Printable Windows-1252 text with a sprinkling of accented letters, like a real line.
std::string sampleLine() {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> ascii(32, 126);
    std::string line(LineLength, ' ');
    for (char& c : line)
        c = static_cast<char>(random() % 16 == 0 ? 0xE0 + random() % 32 : ascii(random));
    return line;
}

void countSourceCharacters(benchmark::State& state, std::size_t perIteration) {
    state.counters["chars_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * perIteration),
                           benchmark::Counter::kIsRate, benchmark::Counter::OneK::kIs1000);
}

std::string keyOfLength(std::size_t length) {
    return std::string("k\xe9y!").substr(0, length);
}

void encodeLine(benchmark::State& state) {
    const std::string line = sampleLine();
    const std::string key = keyOfLength(static_cast<std::size_t>(state.range(0)));
    KeyCursor cursor;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeLine(line, key, Salt, cursor));
    countSourceCharacters(state, line.size());
}
BENCHMARK(encodeLine)->ArgName("key")->Arg(1)->Arg(4);

void decodeLine(benchmark::State& state) {
    const std::string key = keyOfLength(static_cast<std::size_t>(state.range(0)));
    KeyCursor encodeCursor;
    const std::string encoded = EncodeLine(sampleLine(), key, Salt, encodeCursor);
    KeyCursor cursor;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeLine(encoded, key, cursor));
    countSourceCharacters(state, LineLength);
}
BENCHMARK(decodeLine)->ArgName("key")->Arg(1)->Arg(4);

void copyLine(benchmark::State& state) {
    const std::string line = sampleLine();
    std::string copy(line.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), line.data(), line.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    countSourceCharacters(state, line.size());
}
BENCHMARK(copyLine);

} // namespace
