/*
 * Works out the progress figures from whole lists, oldest first, as the figure the journal tests
 * compare against. Each function scans its list once, taking counts, first and latest from the
 * ends, and a best kept with strict comparisons so the earliest of equals wins. It then takes the
 * first and last results at or after query.since, and the last chart_results entries as the chart.
 * Recognition does the same over every series, flattened together with its run's start.
 */
#include "progress_reference.h"

#include <algorithm>

namespace {
template <class T>
std::vector<T> latest(const std::vector<T>& all, size_t count) {
    return {all.end() - static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
}

std::vector<DatedSeries> every_series(const std::vector<RecognitionRun>& runs) {
    std::vector<DatedSeries> all;
    // Every series carries its run's started_at, in the order the runs and series are given.
    for (const RecognitionRun& run : runs)
        for (const RecognitionSeries& s : run.series) all.push_back({run.started_at, s});
    return all;
}
}  // namespace

ComprehensionFigures reference_comprehension_figures(const std::vector<ComprehensionResult>& results,
                                                     const ProgressQuery& query) {
    ComprehensionFigures f;
    if (results.empty()) return f;
    f.tests = static_cast<int64_t>(results.size());
    f.first_taken_at = results.front().taken_at;
    f.best = results.front();
    f.latest = results.back();
    std::vector<const ComprehensionResult*> recent;
    for (const ComprehensionResult& r : results) {
        f.valid += r.valid;
        // Validity ranks first, then speed: a valid 300 wpm beats an invalid 400, and strict >
        // leaves the earliest of equals.
        if (std::make_pair(r.valid, r.words_per_minute) > std::make_pair(f.best.valid, f.best.words_per_minute))
            f.best = r;
        // Only valid results count as recent.
        if (r.valid && r.taken_at >= query.since) recent.push_back(&r);
    }
    f.recent_valid = static_cast<int64_t>(recent.size());
    if (!recent.empty()) {
        f.recent_first_wpm = recent.front()->words_per_minute;
        f.recent_last_wpm = recent.back()->words_per_minute;
    }
    f.chart = latest(results, query.chart_results);
    return f;
}

RecognitionFigures reference_recognition_figures(const std::vector<RecognitionRun>& runs, const ProgressQuery& query,
                                                 int good_right) {
    RecognitionFigures f;
    const std::vector<DatedSeries> all = every_series(runs);
    f.runs = static_cast<int64_t>(runs.size());
    f.series = static_cast<int64_t>(all.size());
    // Runs without series are still counted in f.runs before this return.
    if (all.empty()) return f;
    f.first_when = all.front().when;
    f.last_run = runs.back();
    // The latest run keeps its header only.
    f.last_run.series.clear();
    for (const DatedSeries& at : all) {
        const RecognitionSeries& s = at.series;
        // A good series wins by a higher level, or by the same level with a shorter flash; equal
        // ones keep the earlier.
        if (s.right_answers >= good_right &&
            (!f.best || s.level > f.best->series.level ||
             (s.level == f.best->series.level && s.flash_ms < f.best->series.flash_ms)))
            f.best = at;
        if (!f.first_recent && at.when >= query.since) f.first_recent = at;
    }
    f.chart = latest(all, query.chart_results);
    return f;
}

ScanFigures reference_scan_figures(const std::vector<ScanResult>& results, const ProgressQuery& query) {
    ScanFigures f;
    if (results.empty()) return f;
    f.drills = static_cast<int64_t>(results.size());
    f.first_scanned_at = results.front().scanned_at;
    f.best = results.front();
    f.latest = results.back();
    std::vector<const ScanResult*> recent;
    for (const ScanResult& r : results) {
        if (r.words_per_minute > f.best.words_per_minute) f.best = r;
        if (r.scanned_at >= query.since) recent.push_back(&r);
    }
    f.recent = static_cast<int64_t>(recent.size());
    if (!recent.empty()) {
        f.recent_first_wpm = recent.front()->words_per_minute;
        f.recent_last_wpm = recent.back()->words_per_minute;
    }
    f.chart = latest(results, query.chart_results);
    return f;
}
