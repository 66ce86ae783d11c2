/*
 * Writes each result in its own transaction and reads results back for export and for resuming
 * drills. Every writer goes through in_transaction, which takes the write lock, runs the insert
 * lambda and commits; on any failure it records the lost result and rolls back if a transaction is
 * still open. Recognition results span two tables: a run row created with its first series, and
 * one series row per call, with the run's end pace updated each time. Readers return nothing with
 * the journal off, and journal_read_all wraps its three table reads in one read transaction.
 */
#include "platform/journal/journal_records.h"

#include <sqlite3.h>

#include "platform/journal/journal_rows.h"

namespace {
// Runs `write` in one transaction: the result is on disk whole, or not at
// all (a crash or a kill halfway leaves the journal as it was). IMMEDIATE
// takes the write lock up front, so a busy journal waits the busy timeout
// here rather than failing halfway.
template <class Write>
bool in_transaction(Journal& j, Write&& write) {
    if (!journal_on(j)) return false;
    // && stops at the first failure, so when BEGIN fails the write lambda is never called.
    bool kept = journal_exec(j.db, "BEGIN IMMEDIATE") && write();
    if (kept) kept = journal_exec(j.db, "COMMIT");
    if (kept) return true;
    journal_note_lost_result(j);
    // ROLLBACK is sent only while a transaction is still open, which a failed BEGIN never leaves
    // behind.
    if (j.db && !sqlite3_get_autocommit(j.db)) journal_exec(j.db, "ROLLBACK");
    return false;
}

bool insert_run(sqlite3* db, RecognitionRun& run) {
    Statement s(db,
                "INSERT INTO recognition_run (started_at, start_level, start_flash_ms, end_level, end_flash_ms)"
                " VALUES (?, ?, ?, ?, ?)");
    s.bind(1, run.started_at).bind(2, run.start_level).bind(3, run.start_flash_ms);
    s.bind(4, run.end_level).bind(5, run.end_flash_ms);
    if (!s.run()) return false;
    // The new row's id is written into the caller's copy, and series inserted next in the same
    // transaction use it as their run_id.
    run.id = sqlite3_last_insert_rowid(db);
    return true;
}

bool insert_series(sqlite3* db, const RecognitionRun& run, const RecognitionSeries& series) {
    Statement s(db,
                "INSERT INTO recognition_series (run_id, level, flash_ms, right_answers, adaptation, level_after,"
                " flash_ms_after) VALUES (?, ?, ?, ?, ?, ?, ?)");
    s.bind(1, run.id).bind(2, series.level).bind(3, series.flash_ms).bind(4, series.right_answers);
    s.bind(5, series.adaptation).bind(6, series.level_after).bind(7, series.flash_ms_after);
    return s.run();
}

bool update_run_end(sqlite3* db, const RecognitionRun& run) {
    Statement s(db, "UPDATE recognition_run SET end_level = ?, end_flash_ms = ? WHERE id = ?");
    s.bind(1, run.end_level).bind(2, run.end_flash_ms).bind(3, run.id);
    return s.run();
}

std::vector<ComprehensionResult> read_comprehension_table(sqlite3* db) {
    std::vector<ComprehensionResult> results;
    Statement s(db, query(comprehension_columns, "ORDER BY taken_at, id").c_str());
    while (s.row()) results.push_back(comprehension_row(s));
    return results;
}

// Runs and their series in one pass each; a run's series follow it by id.
std::vector<RecognitionRun> read_recognition_tables(sqlite3* db) {
    std::vector<RecognitionRun> runs;
    Statement r(db, query(run_columns, "ORDER BY id").c_str());
    while (r.row()) runs.push_back(run_row(r));
    Statement s(db,
                "SELECT run_id, level, flash_ms, right_answers, adaptation, level_after, flash_ms_after"
                " FROM recognition_series ORDER BY run_id, id");
    size_t at = 0;
    while (s.row()) {
        while (at < runs.size() && runs[at].id < s.integer(0)) ++at;
        // A series whose run_id is above every run's id ends the loop, and the remaining series
        // are not read.
        if (at == runs.size()) break;
        runs[at].series.push_back({static_cast<int>(s.integer(1)), static_cast<unsigned>(s.integer(2)),
                                   static_cast<int>(s.integer(3)), s.text(4), static_cast<int>(s.integer(5)),
                                   static_cast<unsigned>(s.integer(6))});
    }
    return runs;
}

std::vector<ScanResult> read_scan_table(sqlite3* db) {
    std::vector<ScanResult> results;
    Statement s(db, query(scan_columns, "ORDER BY scanned_at, id").c_str());
    while (s.row()) results.push_back(scan_row(s));
    return results;
}
}  // namespace

bool journal_record_comprehension(Journal& j, const ComprehensionResult& r) {
    return in_transaction(j, [&] {
        Statement s(j.db,
                    "INSERT INTO comprehension (taken_at, article, article_hash, words, reading_seconds,"
                    " words_per_minute, questions, right_answers, valid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.bind(1, r.taken_at).bind(2, r.article).bind(3, r.article_hash).bind(4, r.words);
        s.bind(5, r.reading_seconds).bind(6, r.words_per_minute).bind(7, r.questions).bind(8, r.right_answers);
        s.bind(9, r.valid ? 1 : 0);
        return s.run();
    });
}

bool journal_record_series(Journal& j, RecognitionRun& run, const RecognitionSeries& series) {
    if (!journal_on(j)) return false;
    // Changes go to a copy: if a new run's insert succeeds but its series fails, the rollback
    // removes the run row and the caller's id stays 0 for the next try.
    RecognitionRun updated = run;
    updated.end_level = series.level_after;
    updated.end_flash_ms = series.flash_ms_after;
    const bool kept = in_transaction(j, [&] {
        // An id of 0 marks a run not yet on disk, so the run is inserted with its first series;
        // otherwise the series is added and the run's end is moved to its after values.
        if (updated.id == 0) return insert_run(j.db, updated) && insert_series(j.db, updated, series);
        return insert_series(j.db, updated, series) && update_run_end(j.db, updated);
    });
    // The run's id counts only once its row is on disk.
    if (kept) {
        run = std::move(updated);
        // The in-memory series list grows only with kept series, so a failed third series leaves
        // two.
        run.series.push_back(series);
    }
    return kept;
}

bool journal_record_scan(Journal& j, const ScanResult& r) {
    return in_transaction(j, [&] {
        Statement s(j.db,
                    "INSERT INTO eye_scan (scanned_at, text, words_per_minute, box_width, seconds_scanned,"
                    " lines_covered) VALUES (?, ?, ?, ?, ?, ?)");
        s.bind(1, r.scanned_at).bind(2, r.text).bind(3, r.words_per_minute).bind(4, r.box_width);
        s.bind(5, r.seconds_scanned).bind(6, r.lines_covered);
        return s.run();
    });
}

// One read transaction, so the three lists agree with each other even while
// another copy of the trainer writes.
JournalContents journal_read_all(Journal& j) {
    JournalContents contents;
    if (!journal_on(j)) return contents;
    journal_exec(j.db, "BEGIN");
    contents.comprehension = read_comprehension_table(j.db);
    contents.recognition = read_recognition_tables(j.db);
    contents.scans = read_scan_table(j.db);
    journal_exec(j.db, "COMMIT");
    return contents;
}

std::optional<int> journal_last_level(Journal& j) {
    if (!journal_on(j)) return std::nullopt;
    // The highest id is the run written last, whose end_level is the pace after its newest series.
    Statement s(j.db, "SELECT end_level FROM recognition_run ORDER BY id DESC LIMIT 1");
    if (s.row()) return static_cast<int>(s.integer(0));
    return std::nullopt;
}

std::optional<unsigned> journal_last_flash_ms(Journal& j, int level) {
    if (!journal_on(j)) return std::nullopt;
    // This searches all runs for the newest series that ended at this level, using the
    // series_by_level_after index.
    Statement s(j.db, "SELECT flash_ms_after FROM recognition_series WHERE level_after = ? ORDER BY id DESC LIMIT 1");
    s.bind(1, level);
    if (s.row()) return static_cast<unsigned>(s.integer(0));
    return std::nullopt;
}

std::optional<ScanResume> journal_last_scan(Journal& j) {
    if (!journal_on(j)) return std::nullopt;
    // The newest scan by id is the one written last, even when its scanned_at is older than
    // another row's.
    Statement s(j.db, "SELECT words_per_minute, box_width FROM eye_scan ORDER BY id DESC LIMIT 1");
    if (s.row()) return ScanResume{static_cast<int>(s.integer(0)), static_cast<int>(s.integer(1))};
    return std::nullopt;
}
