#pragma once
// The results the journal keeps, writing each one whole, and reading them
// back for the progress screens and for resuming a drill. Levels count from
// 1 as the level question shows them; times are seconds since 1970 (UTC).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/journal/journal.h"
#include "platform/journal/journal_text.h"

struct ComprehensionResult {
    int64_t taken_at = 0;
    std::string article;       // the file name as chosen
    std::string article_hash;  // journal_article_hash of its bytes
    int64_t words = 0;
    int64_t reading_seconds = 0;
    int64_t words_per_minute = 0;
    int questions = 0;
    int right_answers = 0;
    bool valid = false;

    bool operator==(const ComprehensionResult&) const = default;
};

struct RecognitionSeries {
    int level = 1;
    unsigned flash_ms = 0;
    int right_answers = 0;
    std::string adaptation;  // "faster", "slower", "harder", "easier", "best" or "worst"
    int level_after = 1;
    unsigned flash_ms_after = 0;

    bool operator==(const RecognitionSeries&) const = default;
};

// One run of the drill, from the level question until it is asked again.
struct RecognitionRun {
    int64_t id = 0;  // 0 until its first series is kept
    int64_t started_at = 0;
    int start_level = 1;
    unsigned start_flash_ms = 0;
    int end_level = 1;
    unsigned end_flash_ms = 0;
    std::vector<RecognitionSeries> series;

    bool operator==(const RecognitionRun&) const = default;
};

struct ScanResult {
    int64_t scanned_at = 0;
    std::string text;  // the file name as chosen
    int words_per_minute = 0;
    int box_width = 0;
    int64_t seconds_scanned = 0;
    int64_t lines_covered = 0;

    bool operator==(const ScanResult&) const = default;
};

struct JournalContents {
    std::vector<ComprehensionResult> comprehension;  // oldest first, in every list
    std::vector<RecognitionRun> recognition;
    std::vector<ScanResult> scans;
};

// Each writes one result in one transaction; false (with the notice set)
// when it could not be kept. Nothing is written with the journal off.
bool journal_record_comprehension(Journal& j, const ComprehensionResult& result);
// Keeps the run's newest series, and the run itself with its first one; the
// run's end level and flash time are those after this series.
bool journal_record_series(Journal& j, RecognitionRun& run, const RecognitionSeries& series);
bool journal_record_scan(Journal& j, const ScanResult& result);

JournalContents journal_read_all(Journal& j);

// Where the reader stopped: none when the journal is off or holds nothing.
std::optional<int> journal_last_level(Journal& j);
std::optional<unsigned> journal_last_flash_ms(Journal& j, int level);
struct ScanResume {
    int words_per_minute;
    int box_width;
};
std::optional<ScanResume> journal_last_scan(Journal& j);
