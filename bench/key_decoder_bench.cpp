// The key decoder fed one piece of N typed bytes (a paste without brackets,
// a flood from a stuck key), beside two reads of the same bytes in the same
// run: memchr for a byte that is not there, and a plain copy. The decoder's
// time per byte should stay flat as N doubles.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/terminal/terminal_keys.h"

namespace {
std::string typed_bytes(size_t n) {
    std::string bytes;
    bytes.reserve(n);
    const std::string sample = "the quick brown fox jumps over the lazy dog\r";
    while (bytes.size() < n) bytes += sample;
    bytes.resize(n);
    return bytes;
}

void BM_KeyDecoderOnePiece(benchmark::State& state) {
    const std::string bytes = typed_bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        KeyDecoder decoder;
        decoder.feed(bytes.data(), bytes.size(), 0);
        benchmark::DoNotOptimize(decoder.keys.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_KeyDecoderOnePiece)->Arg(100'000)->Arg(200'000)->Arg(400'000)->Arg(800'000)->Unit(benchmark::kMillisecond);

void BM_MemchrSameBytes(benchmark::State& state) {
    const std::string bytes = typed_bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(std::memchr(bytes.data(), '\x1b', bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MemchrSameBytes)->Arg(400'000)->Arg(800'000)->Unit(benchmark::kMillisecond);

void BM_CopySameBytes(benchmark::State& state) {
    const std::string bytes = typed_bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CopySameBytes)->Arg(400'000)->Arg(800'000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
