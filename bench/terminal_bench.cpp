// The terminal backend seen from the terminal: each benchmark runs the real
// program or the test driver in a pseudo-terminal that answers the
// synchronized-output query, so every frame is delimited on the wire.
//
// Counters: menu_move_bytes (goal < 150), key_to_update p50/p99 in us (goal
// p99 < 2000), flash on-screen time and its worst deviation in us (goal
// within 1000), cpu_percent while polling every millisecond (goal < 3).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_measure.h"

namespace {
const std::string frame_end = "\x1b[?2026l";

PtyOptions synchronized_terminal() {
    PtyOptions options;
    options.synchronized_output = true;
    return options;
}

// Waits for the end of the next frame that starts at or after `from`; its
// wire offset past the end, or npos.
size_t next_frame_end(PtySession& s, size_t from) {
    size_t found = std::string::npos;
    s.wait_for([&] { return (found = s.wire.find(frame_end, from)) != std::string::npos; }, 2000);
    return found == std::string::npos ? found : found + frame_end.size();
}

void BM_MenuMove(benchmark::State& state) {
    PtySession s({LORIVANE_BINARY, "NT"}, synchronized_terminal());
    if (!s.wait_for([&] { return s.row_text(6).find("Main Menu") != std::string::npos; })) {
        state.SkipWithError("the main menu did not appear");
        return;
    }
    s.pump(200);
    std::vector<double> latency_us, bytes;
    for (auto _ : state) {
        // Dialogs discard keys typed ahead of their key read: let it start.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        s.pump(0);
        size_t from = s.wire.size();
        auto sent = PtySession::Clock::now();
        s.send("\x1b[B");  // Down
        size_t end = next_frame_end(s, from);
        if (end == std::string::npos) {
            state.SkipWithError("no frame after a key");
            return;
        }
        auto done = arrival(s, end - 1);
        double us = std::chrono::duration<double, std::micro>(done - sent).count();
        state.SetIterationTime(us / 1e6);
        latency_us.push_back(us);
        bytes.push_back(static_cast<double>(end - from));
    }
    state.counters["menu_move_bytes_mean"] = percentile(bytes, 50);
    state.counters["menu_move_bytes_max"] = percentile(bytes, 100);
    state.counters["key_to_update_p50_us"] = percentile(latency_us, 50);
    state.counters["key_to_update_p99_us"] = percentile(latency_us, 99);
    kill(s.pid(), SIGTERM);
    s.wait_exit();
}
BENCHMARK(BM_MenuMove)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// The drill's flash: retrace wait, the text, a wait of n ms, the erase. The
// on-screen time runs from the frame that shows the text to the frame that
// erases it.
void BM_Flash(benchmark::State& state) {
    const int ms = static_cast<int>(state.range(0));
    PtySession s({TERMINAL_DRIVER, "flash", std::to_string(ms)}, synchronized_terminal());
    if (!s.wait_for_text(1, "flash ready")) {
        state.SkipWithError("the driver did not start");
        return;
    }
    s.pump(100);
    std::vector<double> shown_us, deviation_us;
    for (auto _ : state) {
        size_t from = s.wire.size();
        s.send(" ");
        size_t text_at = std::string::npos;
        s.wait_for([&] { return (text_at = s.wire.find("FLASHED", from)) != std::string::npos; }, 2000);
        if (text_at == std::string::npos) {
            state.SkipWithError("no flash");
            return;
        }
        size_t show_end = next_frame_end(s, text_at);
        size_t erase_end = show_end == std::string::npos ? show_end : next_frame_end(s, show_end);
        if (erase_end == std::string::npos) {
            state.SkipWithError("no erase");
            return;
        }
        double on_screen =
            std::chrono::duration<double, std::micro>(arrival(s, erase_end - 1) - arrival(s, text_at)).count();
        state.SetIterationTime(on_screen / 1e6);
        shown_us.push_back(on_screen);
        deviation_us.push_back(std::abs(on_screen - ms * 1000.0));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        s.pump(0);
    }
    state.counters["on_screen_p50_us"] = percentile(shown_us, 50);
    state.counters["deviation_p50_us"] = percentile(deviation_us, 50);
    state.counters["deviation_p90_us"] = percentile(deviation_us, 90);
    state.counters["deviation_max_us"] = percentile(deviation_us, 100);
    s.send("\x1b");
    s.wait_exit();
}
BENCHMARK(BM_Flash)->Arg(20)->Arg(200)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_PollEveryMillisecond(benchmark::State& state) {
    PtySession s({TERMINAL_DRIVER, "poll"});
    if (!s.wait_for_text(1, "polling")) {
        state.SkipWithError("the driver did not start");
        return;
    }
    s.pump(100);
    double percent = 0;
    for (auto _ : state) {
        double cpu_before = cpu_ns(s.pid());
        auto before = PtySession::Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        double cpu_after = cpu_ns(s.pid());
        double wall_ns = std::chrono::duration<double, std::nano>(PtySession::Clock::now() - before).count();
        percent = 100 * (cpu_after - cpu_before) / wall_ns;
        state.SetIterationTime(wall_ns / 1e9);
    }
    state.counters["cpu_percent"] = percent;
    s.send("\x1b");
    s.wait_exit();
}
BENCHMARK(BM_PollEveryMillisecond)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
