#pragma once
// What a progress page shows, read from the journal with aggregate queries
// and the few rows its chart draws: the page follows its key within a frame
// however many results the journal holds. Every list is oldest first: tests
// and scans by their time, then as written; series as their runs were written.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/journal/journal_records.h"

// The question every page asks: the results since `since`, and the latest
// `chart_results` of them for the chart.
struct ProgressQuery {
    int64_t since = 0;
    size_t chart_results = 0;
};

struct ComprehensionFigures {
    int64_t tests = 0;
    int64_t valid = 0;
    int64_t first_taken_at = 0;
    // The fastest valid test, or the fastest of all when none is valid; the
    // earliest on a tie.
    ComprehensionResult best;
    ComprehensionResult latest;
    // Valid tests since the query's time, and the speeds of the first and
    // the last of them.
    int64_t recent_valid = 0;
    int64_t recent_first_wpm = 0;
    int64_t recent_last_wpm = 0;
    std::vector<ComprehensionResult> chart;

    bool operator==(const ComprehensionFigures&) const = default;
};

// A series of ten with the time its run started.
struct DatedSeries {
    int64_t when = 0;
    RecognitionSeries series;

    bool operator==(const DatedSeries&) const = default;
};

struct RecognitionFigures {
    int64_t runs = 0;
    int64_t series = 0;
    int64_t first_when = 0;  // the start of the run of the first series
    // The hardest pace of a series with at least `good_right` right answers:
    // the highest level, then the shortest flash; the earliest on a tie.
    std::optional<DatedSeries> best;
    RecognitionRun last_run;  // without its series
    // The first series of a run started since the query's time.
    std::optional<DatedSeries> first_recent;
    std::vector<DatedSeries> chart;

    bool operator==(const RecognitionFigures&) const = default;
};

struct ScanFigures {
    int64_t drills = 0;
    int64_t first_scanned_at = 0;
    ScanResult best;  // the fastest, the earliest on a tie
    ScanResult latest;
    int64_t recent = 0;
    int recent_first_wpm = 0;
    int recent_last_wpm = 0;
    std::vector<ScanResult> chart;

    bool operator==(const ScanFigures&) const = default;
};

// Each reads in one transaction, so the figures agree with each other while
// another copy of the trainer writes. All zero and empty with the journal off.
ComprehensionFigures journal_comprehension_figures(Journal& j, const ProgressQuery& query);
RecognitionFigures journal_recognition_figures(Journal& j, const ProgressQuery& query, int good_right);
ScanFigures journal_scan_figures(Journal& j, const ProgressQuery& query);
