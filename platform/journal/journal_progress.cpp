/*
 * Builds each progress page's figures from aggregate SQL and a bounded number of recent rows,
 * rather than by loading every result. Each public journal_*_figures function runs inside one
 * in_read_transaction. It reads the counts first and stops when the table is empty, which leaves
 * the defaults in place. Otherwise it fetches the best result, the latest result or last run, the
 * window starting at ProgressQuery::since, and a chart of the newest chart_results rows, which are
 * read newest first and then reversed. Column lists and row decoding come from journal_rows.h.
 */
#include "platform/journal/journal_progress.h"

#include <algorithm>

#include "platform/journal/journal_rows.h"

namespace {
// A whole transaction around one page's queries: its counts, its best and
// its chart come from the same state of the file.
template <class Read>
void in_read_transaction(Journal& j, Read&& read) {
    // With the journal off nothing is read, so the caller's figures keep their zero and empty
    // defaults.
    if (!journal_on(j)) return;
    journal_exec(j.db, "BEGIN");
    read(j.db);
    journal_exec(j.db, "COMMIT");
}

// The chart's rows come newest first (LIMIT takes the latest); the page
// wants them oldest first.
template <class Row>
void oldest_first(std::vector<Row>& rows) {
    std::reverse(rows.begin(), rows.end());
}

// --- comprehension test

// One result by an ORDER BY ... LIMIT 1 clause.
ComprehensionResult one_test(sqlite3* db, const char* order) {
    const std::string sql = query(comprehension_columns, order);
    Statement s(db, sql.c_str());
    return s.row() ? comprehension_row(s) : ComprehensionResult{};
}

// Each count by its own subquery, so that the whole-table count is
// SQLite's count of index entries and the invalid ones an index range (a
// test counts as valid when its flag is anything but 0).
void read_comprehension_counts(sqlite3* db, ComprehensionFigures& f) {
    Statement s(db,
                "SELECT (SELECT count(*) FROM comprehension), (SELECT count(*) FROM comprehension WHERE valid = 0),"
                " (SELECT min(taken_at) FROM comprehension)");
    if (!s.row()) return;
    f.tests = s.integer(0);
    // The valid count is derived from the total: for example, 12 tests with 3 flagged 0 gives 9
    // valid.
    f.valid = f.tests - s.integer(1);
    f.first_taken_at = s.integer(2);
}

void read_recent_valid_tests(sqlite3* db, int64_t since, ComprehensionFigures& f) {
    // The outer count and both subqueries share ?1, so one bind covers all three; ties on taken_at
    // fall back to id, the order in which rows were written.
    Statement s(db,
                "SELECT count(*),"
                " (SELECT words_per_minute FROM comprehension WHERE valid AND taken_at >= ?1 ORDER BY taken_at, id"
                "  LIMIT 1),"
                " (SELECT words_per_minute FROM comprehension WHERE valid AND taken_at >= ?1"
                "  ORDER BY taken_at DESC, id DESC LIMIT 1)"
                " FROM comprehension WHERE valid AND taken_at >= ?1");
    s.bind(1, since);
    if (!s.row()) return;
    f.recent_valid = s.integer(0);
    f.recent_first_wpm = s.integer(1);
    f.recent_last_wpm = s.integer(2);
}

std::vector<ComprehensionResult> latest_tests(sqlite3* db, size_t count) {
    const std::string sql = query(comprehension_columns, "ORDER BY taken_at DESC, id DESC LIMIT ?");
    Statement s(db, sql.c_str());
    // LIMIT keeps the newest `count` rows: with 5 asked over 8 tests, the last five come back and
    // are then put oldest first.
    s.bind(1, static_cast<int64_t>(count));
    std::vector<ComprehensionResult> rows;
    while (s.row()) rows.push_back(comprehension_row(s));
    oldest_first(rows);
    return rows;
}

// --- recognition drill

// Series with the start of their run, in the order they were kept.
const char series_columns[] =
    "SELECT r.started_at, s.level, s.flash_ms, s.right_answers, s.adaptation, s.level_after, s.flash_ms_after"
    " FROM recognition_series s JOIN recognition_run r ON r.id = s.run_id ";

DatedSeries series_row(const Statement& s) {
    // Column positions follow series_columns: index 0 is the run's start, and 1 to 6 fill the
    // RecognitionSeries fields in declaration order.
    return {s.integer(0),
            {static_cast<int>(s.integer(1)), static_cast<unsigned>(s.integer(2)), static_cast<int>(s.integer(3)),
             s.text(4), static_cast<int>(s.integer(5)), static_cast<unsigned>(s.integer(6))}};
}

// where_and_order must hold exactly one ? placeholder, which is bound to `value` here; no matching
// row gives nullopt rather than a default series.
std::optional<DatedSeries> one_series(sqlite3* db, const char* where_and_order, int64_t value) {
    const std::string sql = query(series_columns, where_and_order);
    Statement s(db, sql.c_str());
    s.bind(1, value);
    if (s.row()) return series_row(s);
    return std::nullopt;
}

int64_t first_series_start(sqlite3* db) {
    // Ordering by run_id then id finds the series kept first and its run's start, not the earliest
    // started_at across all runs; the result is 0 when no series exist.
    Statement s(db,
                "SELECT r.started_at FROM recognition_series s JOIN recognition_run r ON r.id = s.run_id"
                " ORDER BY s.run_id, s.id LIMIT 1");
    return s.row() ? s.integer(0) : 0;
}

// A run is written in the same transaction as its first series, so every
// series has its run and the plain count is the count of series shown.
void read_recognition_counts(sqlite3* db, RecognitionFigures& f) {
    Statement s(db, "SELECT (SELECT count(*) FROM recognition_run), (SELECT count(*) FROM recognition_series)");
    if (!s.row()) return;
    f.runs = s.integer(0);
    f.series = s.integer(1);
}

RecognitionRun last_run(sqlite3* db) {
    // The run comes back with an empty series list, since run_row never fills it.
    Statement s(db, query(run_columns, "ORDER BY id DESC LIMIT 1").c_str());
    return s.row() ? run_row(s) : RecognitionRun{};
}

std::vector<DatedSeries> latest_series(sqlite3* db, size_t count) {
    // Rows are ordered by run and then by series id rather than by time, so the chart follows the
    // order in which series were written.
    const std::string sql = query(series_columns, "ORDER BY s.run_id DESC, s.id DESC LIMIT ?");
    Statement s(db, sql.c_str());
    s.bind(1, static_cast<int64_t>(count));
    std::vector<DatedSeries> rows;
    while (s.row()) rows.push_back(series_row(s));
    oldest_first(rows);
    return rows;
}

// --- eye scanning drill

ScanResult one_scan(sqlite3* db, const char* order) {
    const std::string sql = query(scan_columns, order);
    Statement s(db, sql.c_str());
    return s.row() ? scan_row(s) : ScanResult{};
}

void read_scan_counts(sqlite3* db, int64_t since, ScanFigures& f) {
    // One statement gives both the all-time figures and the window since ?1; the outer count(*) is
    // the number of scans in that window.
    Statement s(db,
                "SELECT (SELECT count(*) FROM eye_scan), (SELECT min(scanned_at) FROM eye_scan), count(*),"
                " (SELECT words_per_minute FROM eye_scan WHERE scanned_at >= ?1 ORDER BY scanned_at, id LIMIT 1),"
                " (SELECT words_per_minute FROM eye_scan WHERE scanned_at >= ?1"
                "  ORDER BY scanned_at DESC, id DESC LIMIT 1)"
                " FROM eye_scan WHERE scanned_at >= ?1");
    s.bind(1, since);
    if (!s.row()) return;
    f.drills = s.integer(0);
    f.first_scanned_at = s.integer(1);
    f.recent = s.integer(2);
    f.recent_first_wpm = static_cast<int>(s.integer(3));
    f.recent_last_wpm = static_cast<int>(s.integer(4));
}

std::vector<ScanResult> latest_scans(sqlite3* db, size_t count) {
    const std::string sql = query(scan_columns, "ORDER BY scanned_at DESC, id DESC LIMIT ?");
    Statement s(db, sql.c_str());
    s.bind(1, static_cast<int64_t>(count));
    std::vector<ScanResult> rows;
    while (s.row()) rows.push_back(scan_row(s));
    oldest_first(rows);
    return rows;
}
}  // namespace

ComprehensionFigures journal_comprehension_figures(Journal& j, const ProgressQuery& query) {
    ComprehensionFigures f;
    in_read_transaction(j, [&](sqlite3* db) {
        read_comprehension_counts(db, f);
        // An empty table returns here, so best, latest and chart keep their defaults.
        if (f.tests == 0) return;
        // valid DESC puts valid tests first, so an invalid test is the best only when none is
        // valid; ties go to the earliest taken_at, then to the lowest id.
        f.best = one_test(db, "ORDER BY valid DESC, words_per_minute DESC, taken_at, id LIMIT 1");
        f.latest = one_test(db, "ORDER BY taken_at DESC, id DESC LIMIT 1");
        read_recent_valid_tests(db, query.since, f);
        f.chart = latest_tests(db, query.chart_results);
    });
    return f;
}

RecognitionFigures journal_recognition_figures(Journal& j, const ProgressQuery& query, int good_right) {
    RecognitionFigures f;
    in_read_transaction(j, [&](sqlite3* db) {
        read_recognition_counts(db, f);
        // Emptiness is judged by counting series, not runs, because a run is only written together
        // with its first series.
        if (f.series == 0) return;
        f.last_run = last_run(db);
        // good_right fills the single placeholder, and best stays nullopt when no series reaches
        // it; within one level, a shorter flash_ms ranks higher.
        f.best = one_series(db, "WHERE s.right_answers >= ? ORDER BY s.level DESC, s.flash_ms, s.run_id, s.id LIMIT 1",
                            good_right);
        // This is the first series of the first run started at or after since, not simply the
        // first series written after that time.
        f.first_recent = one_series(db, "WHERE r.started_at >= ? ORDER BY r.id, s.id LIMIT 1", query.since);
        f.first_when = first_series_start(db);
        f.chart = latest_series(db, query.chart_results);
    });
    return f;
}

ScanFigures journal_scan_figures(Journal& j, const ProgressQuery& query) {
    ScanFigures f;
    in_read_transaction(j, [&](sqlite3* db) {
        read_scan_counts(db, query.since, f);
        // drills counts every scan regardless of since, so zero means the table is empty.
        if (f.drills == 0) return;
        f.best = one_scan(db, "ORDER BY words_per_minute DESC, scanned_at, id LIMIT 1");
        f.latest = one_scan(db, "ORDER BY scanned_at DESC, id DESC LIMIT 1");
        f.chart = latest_scans(db, query.chart_results);
    });
    return f;
}
