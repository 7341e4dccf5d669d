// EncodeLine and DecodeLine on the longest line a run reads, beside memcpy of as many bytes.
// Throughput counts source characters: the 4096 characters of the text line, for both directions.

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
std::string sampleLine()
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> ascii(32, 126);
    std::string line(LineLength, ' ');
    for (char& c : line)
        c = static_cast<char>(random() % 16 == 0 ? 0xE0 + random() % 32 : ascii(random));
    return line;
}

std::string keyOfLength(std::size_t length)
{
    return std::string("k\xe9y!").substr(0, length);
}

void encodeLine(benchmark::State& state)
{
    const std::string line = sampleLine();
    const std::string key = keyOfLength(static_cast<std::size_t>(state.range(0)));
    KeyCursor cursor;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeLine(line, key, Salt, cursor));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(encodeLine)->ArgName("key")->Arg(1)->Arg(4);

void decodeLine(benchmark::State& state)
{
    const std::string key = keyOfLength(static_cast<std::size_t>(state.range(0)));
    KeyCursor encodeCursor;
    const std::string encoded = EncodeLine(sampleLine(), key, Salt, encodeCursor);
    KeyCursor cursor;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeLine(encoded, key, cursor));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LineLength));
}
BENCHMARK(decodeLine)->ArgName("key")->Arg(1)->Arg(4);

void copyLine(benchmark::State& state)
{
    const std::string line = sampleLine();
    std::string copy(line.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), line.data(), line.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(copyLine);

} // namespace
