// Flashes in the window backend, as the recognition drill makes them: the
// retrace wait, the phrase, the wait of the asked time, the erase. Each
// flash's on-screen time is what the backend measured between the refresh
// that showed it and the one that erased it.
//
// Counters: frames of each flash, mean_ms and max_ms of their on-screen
// times, refresh_ms the period the backend counts in. The reference is the same wait slept on the
// clock, as a backend without frames would.
//
// Needs a display (DISPLAY); run under Xvfb on a machine without one. Xvfb
// has no vertical refresh: presents are spaced by the renderer's own vsync
// stand-in, or paced by the clock at the reported rate when their spacing
// is far from it, so the figures there show the frame counting and the
// machine's load, not a monitor's timing. On real hardware, run the program
// with LORIVANE_FLASH_LOG=1 and read one line per flash.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "platform/window/window_platform.h"

namespace {
Platform* window = nullptr;

double now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void put_phrase(CellGrid& cells, const char* phrase) {
    for (size_t i = 0; phrase[i] && i < grid_columns; ++i)
        cells[12][30 + i] = Cell{static_cast<uint8_t>(phrase[i]), 0x1F};
}

void BM_WindowFlash(benchmark::State& state) {
    if (!window) {
        state.SkipWithError("no window: run with a display (e.g. under Xvfb)");
        return;
    }
    auto ms = static_cast<unsigned>(state.range(0));
    CellGrid blank{}, shown{};
    put_phrase(shown, "the quick brown fox");
    CursorState cursor;
    FlashRecord last;
    double total_ms = 0, max_ms = 0;
    for (auto _ : state) {
        window->present(blank, cursor);
        window->wait_frame();
        window->present(shown, cursor);
        window->wait_ms(ms);
        window->present(blank, cursor);
        last = window_flashes(*window).back();
        state.SetIterationTime(last.measured_ms() / 1000.0);
        total_ms += last.measured_ms();
        if (last.measured_ms() > max_ms) max_ms = last.measured_ms();
    }
    state.counters["asked_ms"] = ms;
    state.counters["frames"] = last.frames;
    state.counters["mean_ms"] = total_ms / static_cast<double>(state.iterations());
    state.counters["max_ms"] = max_ms;
    state.counters["refresh_ms"] = last.refresh_period_us / 1000.0;
}
BENCHMARK(BM_WindowFlash)->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The reference: the same wait slept on the clock.
void BM_SleptReference(benchmark::State& state) {
    auto ms = static_cast<unsigned>(state.range(0));
    double slept = 0, total_ms = 0, max_ms = 0;
    for (auto _ : state) {
        double start = now_ms();
        timespec t{0, static_cast<long>(ms) * 1'000'000};
        nanosleep(&t, nullptr);
        slept = now_ms() - start;
        state.SetIterationTime(slept / 1000.0);
        total_ms += slept;
        if (slept > max_ms) max_ms = slept;
    }
    state.counters["asked_ms"] = ms;
    state.counters["mean_ms"] = total_ms / static_cast<double>(state.iterations());
    state.counters["max_ms"] = max_ms;
}
BENCHMARK(BM_SleptReference)->Arg(20)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::unique_ptr<Platform> backend = open_window_platform(error);
    if (!backend) std::fprintf(stderr, "%s\n", error.c_str());
    window = backend.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
