// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SourceBuffer::load beside a plain read() of the same file, on 64 MiB of text and on 64 MiB of
// line ends, all from the page cache. The plain read goes into a buffer allocated beforehand and
// reused; into a new buffer each time, as any loader that keeps the text must; and into a new
// buffer that asks for huge pages, as SourceBuffer::load does.

#include "SourceBuffer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace vestrano;
namespace fs = std::filesystem;

namespace {

// 64 MiB; 1 MiB under VESTRANO_BENCH_QUICK=1, which only checks that the program still runs.
const std::size_t FileSize = [] {
    const char* quick = std::getenv("VESTRANO_BENCH_QUICK");
    return std::size_t{quick != nullptr && std::string_view(quick) == "1" ? 1U : 64U} << 20;
}();

// Lines of 20 to 100 printable characters, each ended by CR LF.
std::string textOf(std::size_t size) {
    std::mt19937 random(7);
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        for (int length = 20 + static_cast<int>(random() % 81); length > 0; --length)
            text.push_back(static_cast<char>(' ' + random() % 95));
        text += "\r\n";
    }
    text.resize(size);
    return text;
}

class SampleFiles {
public:
    SampleFiles()
        : m_folder(fs::temp_directory_path() /
                   ("vestrano-load-bench-" + std::to_string(getpid()))) {
        fs::create_directories(m_folder);
        write(text(), textOf(FileSize));
        write(lineEnds(), std::string(FileSize, '\n'));
    }
    ~SampleFiles() {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    fs::path text() const { return m_folder / "text.txt"; }
    fs::path lineEnds() const { return m_folder / "line-ends.txt"; }
    fs::path operator[](int which) const { return which == 0 ? text() : lineEnds(); }

private:
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    fs::path m_folder;
};

const SampleFiles& sampleFiles() {
    static const SampleFiles files;
    return files;
}

void setLabel(benchmark::State& state) {
    state.SetLabel(std::to_string(FileSize >> 20) +
                   (state.range(0) == 0 ? " MiB of text" : " MiB of line ends"));
    state.counters["bytes_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * FileSize),
                           benchmark::Counter::kIsRate, benchmark::Counter::OneK::kIs1000);
}

std::size_t readWhole(const fs::path& path, char* buffer, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t filled = 0;
    for (ssize_t count; (count = ::read(fd, buffer + filled, size - filled)) > 0;)
        filled += static_cast<std::size_t>(count);
    ::close(fd);
    return filled;
}

void plainReadIntoOneBuffer(benchmark::State& state) {
    const fs::path path = sampleFiles()[static_cast<int>(state.range(0))];
    std::vector<char> buffer(FileSize + 1);
    for (auto _ : state) {
        if (readWhole(path, buffer.data(), buffer.size()) != FileSize)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    setLabel(state);
}
BENCHMARK(plainReadIntoOneBuffer)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void plainReadIntoNewBuffer(benchmark::State& state) {
    const fs::path path = sampleFiles()[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        const std::unique_ptr<char[]> buffer(new char[FileSize + 1]);
        if (readWhole(path, buffer.get(), FileSize + 1) != FileSize)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.get());
    }
    setLabel(state);
}
BENCHMARK(plainReadIntoNewBuffer)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void plainReadIntoNewHugePageBuffer(benchmark::State& state) {
    const fs::path path = sampleFiles()[static_cast<int>(state.range(0))];
    constexpr std::size_t HugePage = 2 * 1024 * 1024;
    for (auto _ : state) {
        void* memory = ::mmap(nullptr, FileSize + HugePage, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ::madvise(memory, FileSize + HugePage, MADV_HUGEPAGE);
        if (readWhole(path, static_cast<char*>(memory), FileSize + 1) != FileSize)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(memory);
        ::munmap(memory, FileSize + HugePage);
    }
    setLabel(state);
}
BENCHMARK(plainReadIntoNewHugePageBuffer)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void sourceBufferLoad(benchmark::State& state) {
    const fs::path path = sampleFiles()[static_cast<int>(state.range(0))];
    for (auto _ : state) {
        SourceBuffer buffer;
        buffer.load(path);
        if (buffer.text().size() != FileSize)
            state.SkipWithError("short load");
        benchmark::DoNotOptimize(buffer.text().data());
    }
    setLabel(state);
}
BENCHMARK(sourceBufferLoad)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
