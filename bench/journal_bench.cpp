// The journal's costs on this machine, each beside opening an empty journal
// (the least any use of it costs):
//   - recording one result: one transaction, committed to the file;
//   - a progress screen from a journal of 10,000 results of each kind:
//     everything between the key and the frame (the page's figures and
//     chart rows read from the journal, the page made, the screen drawn and
//     presented). One frame is 16 ms;
//   - reading every result, as lorivane --progress --csv does.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "made_up_results.h"
#include "platform/journal/journal_text.h"
#include "platform/scripted/scripted_platform.h"
#include "progress/progress_screen.h"
#include "screen/screen.h"

namespace {

// 10,000 results of each kind, written without waiting for the disk after
// each (the setting goes back before anything is measured).
void fill_journal(Journal& j) {
    sqlite3_exec(j.db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    record_made_up_results(j, made_up_results(10'000, journal_now()));
    sqlite3_exec(j.db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

// A folder removed at the end of the benchmark.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        char pattern[] = "/tmp/lorivane-bench-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

void BM_OpenEmptyJournal(benchmark::State& state) {
    BenchFolder folder;
    int n = 0;
    for (auto _ : state) {
        Journal j;
        if (!journal_open(j, folder.path + "/j" + std::to_string(n++) + ".sqlite3")) state.SkipWithError("open");
        journal_close(j);
    }
}
BENCHMARK(BM_OpenEmptyJournal)->Unit(benchmark::kMillisecond);

void BM_RecordOneResult(benchmark::State& state) {
    BenchFolder folder;
    Journal j;
    journal_open(j, folder.path + "/journal.sqlite3");
    const ComprehensionResult result = made_up_results(1, journal_now()).comprehension[0];
    for (auto _ : state)
        if (!journal_record_comprehension(j, result)) state.SkipWithError("record");
    journal_close(j);
}
BENCHMARK(BM_RecordOneResult)->Unit(benchmark::kMillisecond);

// From the key to the frame: the page's figures read, the page made and
// drawn, the grid presented (the cells ready for the terminal). Argument: the page (0 comprehension test, 1
// recognition drill, 2 eye scanning drill).
void BM_ProgressScreenFrom10000Results(benchmark::State& state) {
    BenchFolder folder;
    journal_open(journal, folder.path + "/journal.sqlite3");
    fill_journal(journal);
    ScriptedPlatform backend;
    backend.record_frames = false;
    install_platform(&backend);
    screen_init();
    const int page = static_cast<int>(state.range(0));
    for (auto _ : state) {
        draw_progress_screen(read_progress_page(page, journal_now()), page + 1, progress_page_count);
        screen_present();
    }
    install_platform(nullptr);
    journal_close(journal);
}
BENCHMARK(BM_ProgressScreenFrom10000Results)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Reading every result of the three kinds at once, as --progress --csv does.
void BM_ReadJournalOf10000Results(benchmark::State& state) {
    BenchFolder folder;
    Journal j;
    journal_open(j, folder.path + "/journal.sqlite3");
    fill_journal(j);
    for (auto _ : state) benchmark::DoNotOptimize(journal_read_all(j));
    journal_close(j);
}
BENCHMARK(BM_ReadJournalOf10000Results)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
