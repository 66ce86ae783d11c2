// The eye scanning drill in the real program, run in a pseudo-terminal with
// the shipped plain sample: the box should step every scan_step_ms while it
// moves along a line, whatever the load of a 1 ms polling loop.
//
// Counters: step_p50_us and step_p99_us (the intervals between the frames
// of consecutive steps along a line; goal within 1000 us of the step),
// words_per_minute measured against the rate shown, cpu_percent of the
// program during the drill.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_measure.h"

namespace {
const std::string frame_end = "\x1b[?2026l";


// Sends `key` once `shown` is on the screen and the dialog has had time to
// reach its key read, until `next` shows: dialogs discard keys typed ahead
// of their read, and a loaded machine may be slow to get there.
bool answer(PtySession& s, const std::string& shown, const std::string& key, const std::string& next) {
    if (!s.wait_for([&] { return s.shows(shown); })) return false;
    for (int attempt = 0; attempt < 5; ++attempt) {
        s.pump(100);
        s.send(key);
        if (s.wait_for([&] { return s.shows(next); }, 1000)) return true;
    }
    return false;
}

struct Directory {
    std::string path;
    Directory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lorivane-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        std::filesystem::copy_file(SAMPLE_TEXT, std::filesystem::path(path) / "SAMPLE.ASC");
    }
    ~Directory() { std::filesystem::remove_all(path); }
};

// Arg: the step in ms, set with "+" from the start value 30.
void BM_ScanStep(benchmark::State& state) {
    const int step_ms = static_cast<int>(state.range(0));
    Directory dir;
    PtyOptions options;
    options.synchronized_output = true;
    options.directory = dir.path;
    PtySession s({LORIVANE_BINARY, "NT"}, options);
    // Hotkey P with Shift chooses item 4 at once.
    bool reached = answer(s, "Main Menu", "P", "view it through a") &&
                   answer(s, "view it through a", " ", "Choose text file") &&
                   answer(s, "Choose text file", "\t", "SAMPLE.ASC   ") &&
                   answer(s, "SAMPLE.ASC", "\r", "ready to start scanning") &&
                   answer(s, "ready to start scanning", " ", "Words Per Minute");
    if (!reached) {
        state.SkipWithError("the drill did not start");
        return;
    }
    s.send(std::string(30 - step_ms, '+'));
    s.pump(1500);

    std::vector<double> steps_us;
    double cpu_percent = 0;
    for (auto _ : state) {
        size_t from = s.wire.size();
        double cpu_before = cpu_ns(s.pid());
        auto before = PtySession::Clock::now();
        while (PtySession::Clock::now() - before < std::chrono::seconds(8)) s.pump(50);
        double wall_ns = std::chrono::duration<double, std::nano>(PtySession::Clock::now() - before).count();
        cpu_percent = 100 * (cpu_ns(s.pid()) - cpu_before) / wall_ns;
        state.SetIterationTime(wall_ns / 1e9);

        // Frames along a line come one step apart; the rests at a line
        // change (200 ms) fall outside the window kept.
        std::vector<PtySession::Clock::time_point> ends;
        for (size_t at = s.wire.find(frame_end, from); at != std::string::npos; at = s.wire.find(frame_end, at + 1))
            ends.push_back(arrival(s, at + frame_end.size() - 1));
        for (size_t i = 1; i < ends.size(); ++i) {
            double us = std::chrono::duration<double, std::micro>(ends[i] - ends[i - 1]).count();
            if (us < step_ms * 1000.0 * 3 && us < 150000) steps_us.push_back(us);
        }
    }
    double mean = 0;
    for (double us : steps_us) mean += us;
    mean = steps_us.empty() ? 0 : mean / steps_us.size();
    state.counters["steps"] = static_cast<double>(steps_us.size());
    state.counters["step_p50_us"] = percentile(steps_us, 50);
    state.counters["step_p99_us"] = percentile(steps_us, 99);
    state.counters["words_per_minute"] = mean > 0 ? 12000.0 / (mean / 1000) : 0;
    state.counters["rate_shown"] = 12000.0 / step_ms;
    state.counters["cpu_percent"] = cpu_percent;
    s.send("\x1b");
    s.pump(100);
    kill(s.pid(), SIGTERM);
    s.wait_exit();
}
BENCHMARK(BM_ScanStep)->Arg(30)->Arg(5)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
