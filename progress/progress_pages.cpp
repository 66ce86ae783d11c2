#include "progress/progress_pages.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/journal/journal_text.h"
#include "progress/progress_chart.h"

namespace {
constexpr int64_t thirty_days = 30 * 24 * 3600;
constexpr uint8_t cut_mark = 0xAF;  // », as the file requester ends a name too long for its place
// A series with this many right answers of ten made the drill faster or harder.
constexpr int good_series_right = 8;

std::string count_of(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "up 45 words per minute", "down 3 words per minute", "no change".
std::string change_in_words(int64_t from, int64_t to, const char* unit) {
    if (from == to) return "no change";
    return (to > from ? "up " : "down ") + std::to_string(to > from ? to - from : from - to) + " " + unit;
}

// The page's lines around its chart: the summary (four lines), the chart,
// the dates under it and the legend; a note when only the latest bars fit.
ProgressPage chart_page(const char* title, std::vector<std::string> summary, const std::vector<ChartBar>& bars,
                        int64_t first, int64_t last, const std::string& legend, const char* results_word) {
    ProgressPage page{title, {}};
    for (std::string& line : summary) page.lines.push_back(fit_text(line, page_width));
    for (std::string& line : draw_bar_chart(bars)) page.lines.push_back(std::move(line));
    page.lines.push_back(chart_date_row(journal_local_date(first), journal_local_date(last), bars.size()));
    page.lines.push_back(fit_text(legend, page_width));
    if (bars.size() > chart_bar_columns)
        page.lines.push_back("The latest " + std::to_string(chart_bar_columns) + " of " + std::to_string(bars.size()) +
                             " " + results_word + " are drawn.");
    return page;
}

ProgressPage empty_page(const char* title, const char* what) {
    return {title, {std::string("No ") + what + " in the journal yet."}};
}

// --- comprehension test

char score_mark(const ComprehensionResult& r) {
    if (r.questions <= 0) return '-';
    if (r.right_answers >= r.questions) return '*';
    return static_cast<char>('0' + r.right_answers * 10 / r.questions);
}

// The best valid speed, or the best of all when none is valid.
const ComprehensionResult& best_test(const std::vector<ComprehensionResult>& results) {
    const ComprehensionResult* best = &results.front();
    for (const ComprehensionResult& r : results)
        if (std::make_pair(r.valid, r.words_per_minute) > std::make_pair(best->valid, best->words_per_minute))
            best = &r;
    return *best;
}

std::string test_summary(const ComprehensionResult& r) {
    return std::to_string(r.words_per_minute) + " wpm, " + std::to_string(r.right_answers) + " of " +
           std::to_string(r.questions) + " right (" + (r.valid ? "valid" : "invalid") + "), " +
           journal_local_date(r.taken_at) + ", " + r.article;
}

std::string comprehension_change(const std::vector<ComprehensionResult>& results, int64_t now) {
    std::vector<const ComprehensionResult*> recent;
    for (const ComprehensionResult& r : results)
        if (r.valid && r.taken_at >= now - thirty_days) recent.push_back(&r);
    if (recent.size() < 2)
        return "Last 30 days: " + count_of(recent.size(), "valid test", "valid tests") + ", too few to compare.";
    const int64_t from = recent.front()->words_per_minute, to = recent.back()->words_per_minute;
    return "Last 30 days (valid tests): " + change_in_words(from, to, "words per minute") + ", from " +
           std::to_string(from) + " to " + std::to_string(to) + ".";
}

// --- recognition drill

struct SeriesAt {
    const RecognitionSeries* series;
    int64_t when;
};

std::vector<SeriesAt> every_series(const std::vector<RecognitionRun>& runs) {
    std::vector<SeriesAt> all;
    for (const RecognitionRun& run : runs)
        for (const RecognitionSeries& s : run.series) all.push_back({&s, run.started_at});
    return all;
}

std::string pace_text(int level, unsigned flash_ms) {
    return "level " + std::to_string(level) + " at " + std::to_string(flash_ms) + " ms";
}

// The hardest pace of a good series: the highest level, then the shortest flash.
std::optional<SeriesAt> best_series(const std::vector<SeriesAt>& all) {
    std::optional<SeriesAt> best;
    for (const SeriesAt& at : all) {
        const RecognitionSeries& s = *at.series;
        if (s.right_answers < good_series_right) continue;
        if (!best || s.level > best->series->level ||
            (s.level == best->series->level && s.flash_ms < best->series->flash_ms))
            best = at;
    }
    return best;
}

std::string recognition_change(const std::vector<SeriesAt>& all, const RecognitionRun& last, int64_t now) {
    auto first = std::find_if(all.begin(), all.end(), [&](const SeriesAt& at) { return at.when >= now - thirty_days; });
    if (first == all.end()) return "Last 30 days: no series of ten, nothing to compare.";
    const int from_level = first->series->level, to_level = last.end_level;
    const unsigned from_ms = first->series->flash_ms, to_ms = last.end_flash_ms;
    std::string words = from_level == to_level ? "same level"
                                               : change_in_words(from_level, to_level, "level") +
                                                     (std::abs(to_level - from_level) > 1 ? "s" : "");
    if (from_ms != to_ms)
        words += ", flash " + std::to_string(from_ms > to_ms ? from_ms - to_ms : to_ms - from_ms) + " ms " +
                 (to_ms < from_ms ? "shorter" : "longer");
    return "Last 30 days: " + words + " (from " + pace_text(from_level, from_ms) + ").";
}

// --- eye scanning drill

std::string scan_summary(const ScanResult& r) {
    return std::to_string(r.words_per_minute) + " wpm, box " + std::to_string(r.box_width) + " wide, " +
           count_of(static_cast<size_t>(r.lines_covered), "line", "lines") + " in " +
           std::to_string(r.seconds_scanned / 60) + ":" + (r.seconds_scanned % 60 < 10 ? "0" : "") +
           std::to_string(r.seconds_scanned % 60) + ", " + journal_local_date(r.scanned_at) + ", " + r.text;
}

std::string scan_change(const std::vector<ScanResult>& results, int64_t now) {
    std::vector<const ScanResult*> recent;
    for (const ScanResult& r : results)
        if (r.scanned_at >= now - thirty_days) recent.push_back(&r);
    if (recent.size() < 2)
        return "Last 30 days: " + count_of(recent.size(), "drill", "drills") + ", too few to compare.";
    const int from = recent.front()->words_per_minute, to = recent.back()->words_per_minute;
    return "Last 30 days: " + change_in_words(from, to, "words per minute") + ", from " + std::to_string(from) +
           " to " + std::to_string(to) + ".";
}
}  // namespace

std::string fit_text(const std::string& text, size_t width) {
    if (text.size() <= width) return text;
    return text.substr(0, width - 1) + static_cast<char>(cut_mark);
}

ProgressPage comprehension_page(const std::vector<ComprehensionResult>& results, int64_t now) {
    const char* title = "Comprehension Test";
    if (results.empty()) return empty_page(title, "comprehension tests");
    size_t valid = 0;
    std::vector<ChartBar> bars;
    for (const ComprehensionResult& r : results) {
        valid += r.valid;
        bars.push_back({r.words_per_minute, !r.valid, score_mark(r)});
    }
    std::vector<std::string> summary = {
        count_of(results.size(), "test", "tests") + ", " + std::to_string(valid) + " valid.",
        "Best:   " + test_summary(best_test(results)),
        "Latest: " + test_summary(results.back()),
        comprehension_change(results, now),
    };
    const std::string legend = "Bars: words per minute, \xDB valid, \xB1 invalid.  Marks: tenths right (* all).";
    return chart_page(title, summary, bars, results.front().taken_at, results.back().taken_at, legend, "tests");
}

ProgressPage recognition_page(const std::vector<RecognitionRun>& runs, int64_t now) {
    const char* title = "Recognizing Phrases";
    const std::vector<SeriesAt> all = every_series(runs);
    if (all.empty()) return empty_page(title, "series of the recognition drill");
    std::vector<ChartBar> bars;
    for (const SeriesAt& at : all)
        bars.push_back({at.series->flash_ms, false, static_cast<char>('0' + std::clamp(at.series->level, 0, 9))});
    const std::optional<SeriesAt> best = best_series(all);
    // A run is kept with its first series, so the last run has one.
    const RecognitionRun& last = runs.back();
    std::vector<std::string> summary = {
        count_of(runs.size(), "run", "runs") + ", " + count_of(all.size(), "series", "series") + " of ten.",
        "Best:   " +
            (best ? pace_text(best->series->level, best->series->flash_ms) + " with " +
                        std::to_string(best->series->right_answers) + " of 10 right, " + journal_local_date(best->when)
                  : "no series with " + std::to_string(good_series_right) + " right yet"),
        "Latest: " + pace_text(last.end_level, last.end_flash_ms) + ", where the last run ended, " +
            journal_local_date(last.started_at),
        recognition_change(all, last, now),
    };
    const std::string legend = "Bars: flash time of each series of ten in ms.  Marks: the series' level.";
    return chart_page(title, summary, bars, all.front().when, all.back().when, legend, "series");
}

ProgressPage scan_page(const std::vector<ScanResult>& results, int64_t now) {
    const char* title = "Eye Scanning Drill";
    if (results.empty()) return empty_page(title, "eye scanning drills");
    std::vector<ChartBar> bars;
    const ScanResult* best = &results.front();
    for (const ScanResult& r : results) {
        bars.push_back({r.words_per_minute, false, ' '});
        if (r.words_per_minute > best->words_per_minute) best = &r;
    }
    std::vector<std::string> summary = {
        count_of(results.size(), "drill", "drills") + ".",
        "Best:   " + scan_summary(*best),
        "Latest: " + scan_summary(results.back()),
        scan_change(results, now),
    };
    const std::string legend = "Bars: scanning speed of each drill in words per minute.";
    return chart_page(title, summary, bars, results.front().scanned_at, results.back().scanned_at, legend, "drills");
}

std::vector<ProgressPage> progress_pages(const JournalContents& contents, int64_t now) {
    return {comprehension_page(contents.comprehension, now), recognition_page(contents.recognition, now),
            scan_page(contents.scans, now)};
}
