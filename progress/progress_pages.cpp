/*
 * Turns the journal's figures for each exercise into a page of text lines: a summary of the best
 * result, the latest one and the 30-day change, then a bar chart, the dates under it and a legend.
 * Each exercise's page function builds its bars and summary lines and hands them to chart_page,
 * which lays out the shared part. empty_page is used instead when an exercise has no results.
 * progress_page_from picks the exercise by index, asks the journal for its figures with the query
 * from progress_query, and builds the page from those figures alone.
 */
#include "progress/progress_pages.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/journal/journal_text.h"
#include "progress/progress_chart.h"

namespace {
constexpr int64_t thirty_days = 30 * 24 * 3600;
constexpr uint8_t cut_mark = 0xAF;  // », as the file requester ends a name too long for its place

std::string count_of(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "up 45 words per minute", "down 3 words per minute", "no change".
std::string change_in_words(int64_t from, int64_t to, const char* unit) {
    if (from == to) return "no change";
    // The difference is written as a positive number, with the direction in the word before it:
    // going from 120 to 75 gives "down 45 words per minute".
    return (to > from ? "up " : "down ") + std::to_string(to > from ? to - from : from - to) + " " + unit;
}

// The bars a chart draws (the latest of the results), how many results
// there are in all, and the dates of the first bar and the last: with more
// results than bars, the oldest result is not under the chart.
struct ChartOf {
    // The results the chart draws, in drawing order, oldest on the left.
    std::vector<ChartBar> bars;
    // The count of all results, which can exceed the number of bars drawn.
    int64_t results = 0;
    int64_t first = 0;
    int64_t last = 0;
};

// The page's lines around its chart: the summary (four lines), the chart,
// the dates under it and the legend; a note when only the latest bars fit.
ProgressPage chart_page(const char* title, std::vector<std::string> summary, const ChartOf& chart,
                        const std::string& legend, const char* results_word) {
    ProgressPage page{title, {}};
    // Four summary lines, chart_height + 2 chart lines, the date row and the legend make 20 lines.
    // The note about hidden results makes a 21st, which is page_lines.
    for (std::string& line : summary) page.lines.push_back(fit_text(line, page_width));
    for (std::string& line : draw_bar_chart(chart.bars)) page.lines.push_back(std::move(line));
    page.lines.push_back(
        chart_date_row(journal_local_date(chart.first), journal_local_date(chart.last), chart.bars.size()));
    page.lines.push_back(fit_text(legend, page_width));
    // The chart leaves results out only when there are more of them than columns, so only then is
    // the note added.
    if (chart.results > chart_bar_columns)
        page.lines.push_back("The latest " + std::to_string(chart_bar_columns) + " of " +
                             std::to_string(chart.results) + " " + results_word + " are drawn.");
    return page;
}

ProgressPage empty_page(const char* title, const char* what) {
    return {title, {std::string("No ") + what + " in the journal yet."}};
}

// --- comprehension test

char score_mark(const ComprehensionResult& r) {
    // A test with no questions has no score and is marked '-'.
    if (r.questions <= 0) return '-';
    if (r.right_answers >= r.questions) return '*';
    // Tenths right, rounded down: 7 of 9 right gives 70 / 9 = 7 and the mark '7'. Only all right
    // shows '*', so a '9' still means some answers were wrong.
    return static_cast<char>('0' + r.right_answers * 10 / r.questions);
}

std::string test_summary(const ComprehensionResult& r) {
    return std::to_string(r.words_per_minute) + " wpm, " + std::to_string(r.right_answers) + " of " +
           std::to_string(r.questions) + " right (" + (r.valid ? "valid" : "invalid") + "), " +
           journal_local_date(r.taken_at) + ", " + r.article;
}

std::string comprehension_change(const ComprehensionFigures& f) {
    // A change needs two valid tests in the window; with fewer, the line gives a count instead.
    if (f.recent_valid < 2)
        return "Last 30 days: " + count_of(static_cast<size_t>(f.recent_valid), "valid test", "valid tests") +
               ", too few to compare.";
    return "Last 30 days (valid tests): " + change_in_words(f.recent_first_wpm, f.recent_last_wpm, "words per minute") +
           ", from " + std::to_string(f.recent_first_wpm) + " to " + std::to_string(f.recent_last_wpm) + ".";
}

// --- recognition drill

std::string pace_text(int level, unsigned flash_ms) {
    return "level " + std::to_string(level) + " at " + std::to_string(flash_ms) + " ms";
}

std::string best_series_text(const std::optional<DatedSeries>& best) {
    if (!best) return "no series with " + std::to_string(good_series_right) + " right yet";
    return pace_text(best->series.level, best->series.flash_ms) + " with " +
           std::to_string(best->series.right_answers) + " of 10 right, " + journal_local_date(best->when);
}

std::string recognition_change(const RecognitionFigures& f) {
    if (!f.first_recent) return "Last 30 days: no series of ten, nothing to compare.";
    // The start is the first series of ten in the last 30 days and the end is where the last run
    // stopped, so the change can span several runs.
    const int from_level = f.first_recent->series.level, to_level = f.last_run.end_level;
    const unsigned from_ms = f.first_recent->series.flash_ms, to_ms = f.last_run.end_flash_ms;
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

std::string scan_change(const ScanFigures& f) {
    if (f.recent < 2)
        return "Last 30 days: " + count_of(static_cast<size_t>(f.recent), "drill", "drills") + ", too few to compare.";
    return "Last 30 days: " + change_in_words(f.recent_first_wpm, f.recent_last_wpm, "words per minute") + ", from " +
           std::to_string(f.recent_first_wpm) + " to " + std::to_string(f.recent_last_wpm) + ".";
}
}  // namespace

// The window starts thirty days before now. The second value is the chart's column count, which
// matches how many bars the chart can draw.
ProgressQuery progress_query(int64_t now) { return {now - thirty_days, chart_bar_columns}; }

std::string fit_text(const std::string& text, size_t width) {
    if (text.size() <= width) return text;
    // A cut text keeps width − 1 characters and ends in the cut mark, so it is exactly width long.
    return text.substr(0, width - 1) + static_cast<char>(cut_mark);
}

ProgressPage comprehension_page(const ComprehensionFigures& f) {
    const char* title = "Comprehension Test";
    // With no tests there is no chart. Past this point f.chart is read with front(), which needs
    // at least one result whenever tests is nonzero.
    if (f.tests == 0) return empty_page(title, "comprehension tests");
    std::vector<ChartBar> bars;
    // Invalid tests become shaded bars, and the mark under each bar is its score.
    for (const ComprehensionResult& r : f.chart) bars.push_back({r.words_per_minute, !r.valid, score_mark(r)});
    std::vector<std::string> summary = {
        count_of(static_cast<size_t>(f.tests), "test", "tests") + ", " + std::to_string(f.valid) + " valid.",
        "Best:   " + test_summary(f.best),
        "Latest: " + test_summary(f.latest),
        comprehension_change(f),
    };
    // The bytes \xDB and \xB1 have the same values as full_block and shaded_block, so the legend
    // shows the characters the bars use.
    const std::string legend = "Bars: words per minute, \xDB valid, \xB1 invalid.  Marks: tenths right (* all).";
    return chart_page(title, summary, {bars, f.tests, f.chart.front().taken_at, f.latest.taken_at}, legend, "tests");
}

ProgressPage recognition_page(const RecognitionFigures& f) {
    const char* title = "Recognizing Phrases";
    if (f.series == 0) return empty_page(title, "series of the recognition drill");
    std::vector<ChartBar> bars;
    for (const DatedSeries& at : f.chart)
        bars.push_back({at.series.flash_ms, false, static_cast<char>('0' + std::clamp(at.series.level, 0, 9))});
    std::vector<std::string> summary = {
        count_of(static_cast<size_t>(f.runs), "run", "runs") + ", " +
            count_of(static_cast<size_t>(f.series), "series", "series") + " of ten.",
        "Best:   " + best_series_text(f.best),
        "Latest: " + pace_text(f.last_run.end_level, f.last_run.end_flash_ms) + ", where the last run ended, " +
            journal_local_date(f.last_run.started_at),
        recognition_change(f),
    };
    const std::string legend = "Bars: flash time of each series of ten in ms.  Marks: the series' level.";
    // Both chart dates come from the drawn series, while the summary's latest line dates the last
    // run instead.
    return chart_page(title, summary, {bars, f.series, f.chart.front().when, f.chart.back().when}, legend, "series");
}

ProgressPage scan_page(const ScanFigures& f) {
    const char* title = "Eye Scanning Drill";
    if (f.drills == 0) return empty_page(title, "eye scanning drills");
    std::vector<ChartBar> bars;
    // Scan drills have no mark under their bars.
    for (const ScanResult& r : f.chart) bars.push_back({r.words_per_minute, false, ' '});
    std::vector<std::string> summary = {
        count_of(static_cast<size_t>(f.drills), "drill", "drills") + ".",
        "Best:   " + scan_summary(f.best),
        "Latest: " + scan_summary(f.latest),
        scan_change(f),
    };
    const std::string legend = "Bars: scanning speed of each drill in words per minute.";
    return chart_page(title, summary, {bars, f.drills, f.chart.front().scanned_at, f.latest.scanned_at}, legend, "drills");
}

ProgressPage progress_page_from(Journal& j, int index, int64_t now) {
    const ProgressQuery query = progress_query(now);
    switch (index) {
    case 0: return comprehension_page(journal_comprehension_figures(j, query));
    case 1: return recognition_page(journal_recognition_figures(j, query, good_series_right));
    // Any index other than 0 and 1 gives the scanning page.
    default: return scan_page(journal_scan_figures(j, query));
    }
}
