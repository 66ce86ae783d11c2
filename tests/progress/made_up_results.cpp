/*
 * Builds a repeatable set of journal results, one comprehension test, one recognition run and one
 * scan drill a day, and writes them into a journal. Every figure comes from the day index alone,
 * so equal arguments give equal contents.
 */
#include "made_up_results.h"

namespace {
constexpr int64_t day = 24 * 3600;
const char* const articles[] = {"BIKE.CMP",   "KITE.CMP",   "OWLS.CMP",   "BREAD.CMP", "BEES.CMP",
                                "LIGHTS.CMP", "CANALS.CMP", "SURVEY.CMP", "CODES.CMP", "TIDES.CMP"};
const char* const texts[] = {"SAMPLE.ASC", "GARDEN.ASC", "RIVER.ASC", "STARS.ASC", "MARKET.TXT"};
const unsigned flash_steps[] = {20, 40, 60, 80, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800, 900, 1000};

// A fixed sequence of small ups and downs, the same on every run.
int wobble(int i, int size) { return (i * 37 % 11 - 5) * size / 5; }

ComprehensionResult test_on_day(int i, int64_t when) {
    const int right = 6 + (i * 7 % 5);  // 6 to 10 of 10
    // For i = 0, wobble gives -30, so the speed is 190 wpm and the time is 700 * 60 / 190 = 221
    // seconds; 6 right is below the 7 needed for a valid test.
    const int64_t wpm = 220 + i * 4 + wobble(i, 30);
    return {when,  articles[i % 10], journal_article_hash(articles[i % 10]), 700, 700 * 60 / wpm, wpm, 10,
            right, right >= 7};
}

RecognitionRun run_on_day(int i, int64_t when) {
    // Starts at index 8 (300 ms) and moves one index shorter every six days, plus wobble's -1, 0
    // or 1; the clamp keeps it inside flash_steps' 17 entries.
    int step = 8 - i / 6 + wobble(i, 1);
    step = step < 0 ? 0 : step > 16 ? 16 : step;
    const int level = 1 + (i / 9) % 6;
    RecognitionRun run{0, when, level, flash_steps[step], level, flash_steps[step], {}};
    const int right = 6 + i * 3 % 5;
    // Eight or more right moves two steps faster, otherwise three slower: i = 0 goes from step 7
    // (250 ms) to step 10 (400 ms).
    const int after = right >= 8 ? (step >= 2 ? step - 2 : 0) : (step + 3 > 16 ? 16 : step + 3);
    run.series.push_back(
        {level, flash_steps[step], right, right >= 8 ? "faster" : "slower", level, flash_steps[after]});
    run.end_flash_ms = flash_steps[after];
    return run;
}

ScanResult scan_on_day(int i, int64_t when) {
    const int step = 60 - i / 2 + wobble(i, 2);
    // The floor keeps the divisor positive; i = 0 gives 12000 / 58 = 206 wpm.
    const int s = step < 5 ? 5 : step;
    return {when, texts[i % 5], static_cast<int>(12000 / s), 15 + (i / 10) % 4, 120 + i % 60, 30 + i % 40};
}
}  // namespace

JournalContents made_up_results(int count, int64_t now) {
    JournalContents contents;
    for (int i = 0; i < count; ++i) {
        // Day count - 1 lands an hour before now; the run and the scan follow 10 and 20 minutes
        // later.
        const int64_t when = now - int64_t{count - 1 - i} * day - 3600;
        contents.comprehension.push_back(test_on_day(i, when));
        contents.recognition.push_back(run_on_day(i, when + 600));
        contents.scans.push_back(scan_on_day(i, when + 1200));
    }
    return contents;
}

bool record_made_up_results(Journal& j, const JournalContents& contents) {
    for (const ComprehensionResult& r : contents.comprehension)
        if (!journal_record_comprehension(j, r)) return false;
    for (RecognitionRun run : contents.recognition) {
        // Recording stops at the first failed write; each series goes in with the run's header,
        // stripped of its series.
        RecognitionRun kept = run;
        kept.series.clear();
        for (const RecognitionSeries& s : run.series)
            if (!journal_record_series(j, kept, s)) return false;
    }
    for (const ScanResult& r : contents.scans)
        if (!journal_record_scan(j, r)) return false;
    return true;
}
