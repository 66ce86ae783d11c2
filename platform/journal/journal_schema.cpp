#include "platform/journal/journal_schema.h"

#include <sqlite3.h>

#include <iterator>

namespace {
// migrations[n] takes a journal from version n to n + 1. Append only: a
// shipped migration never changes, since journals out there went through it.
const char* const migrations[] = {
    // 1: the first journal.
    "CREATE TABLE comprehension ("
    "  id INTEGER PRIMARY KEY,"
    "  taken_at INTEGER NOT NULL,"  // seconds since 1970, UTC
    "  article TEXT NOT NULL,"      // the file name as chosen
    "  words INTEGER NOT NULL,"
    "  reading_seconds INTEGER NOT NULL,"  // paused time already left out
    "  words_per_minute INTEGER NOT NULL,"
    "  questions INTEGER NOT NULL,"
    "  right_answers INTEGER NOT NULL,"
    "  valid INTEGER NOT NULL);"
    "CREATE TABLE recognition_run ("
    "  id INTEGER PRIMARY KEY,"
    "  started_at INTEGER NOT NULL,"
    "  start_level INTEGER NOT NULL,"  // 1 to 6, as the level question shows it
    "  start_flash_ms INTEGER NOT NULL,"
    "  end_level INTEGER NOT NULL,"
    "  end_flash_ms INTEGER NOT NULL);"
    "CREATE TABLE recognition_series ("
    "  id INTEGER PRIMARY KEY,"
    "  run_id INTEGER NOT NULL REFERENCES recognition_run(id),"
    "  level INTEGER NOT NULL,"
    "  flash_ms INTEGER NOT NULL,"
    "  right_answers INTEGER NOT NULL,"
    "  adaptation TEXT NOT NULL,"  // faster, slower, harder, easier, best, worst
    "  level_after INTEGER NOT NULL,"
    "  flash_ms_after INTEGER NOT NULL);"
    "CREATE TABLE eye_scan ("
    "  id INTEGER PRIMARY KEY,"
    "  scanned_at INTEGER NOT NULL,"
    "  text TEXT NOT NULL,"
    "  words_per_minute INTEGER NOT NULL,"
    "  box_width INTEGER NOT NULL,"
    "  seconds_scanned INTEGER NOT NULL);",
    // 2: an article known by its bytes as well as its name, so a renamed
    // file is the same article; the lines a scan covered; the look-up of a
    // level's last flash time without a scan of every series.
    "ALTER TABLE comprehension ADD COLUMN article_hash TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE eye_scan ADD COLUMN lines_covered INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX series_by_level_after ON recognition_series(level_after, id);",
    // 3: a progress page from aggregate queries and the latest rows alone:
    // results by time (the chart, the latest, the last 30 days), by speed
    // in the order the best is chosen (so the best is the first entry, not
    // a sort of every row), and a run's series by their run.
    "CREATE INDEX comprehension_by_time ON comprehension(taken_at);"
    "CREATE INDEX comprehension_by_speed ON comprehension(valid DESC, words_per_minute DESC, taken_at);"
    "CREATE INDEX recognition_run_by_start ON recognition_run(started_at);"
    "CREATE INDEX series_by_run ON recognition_series(run_id);"
    "CREATE INDEX series_by_pace ON recognition_series(level DESC, flash_ms, run_id);"
    "CREATE INDEX eye_scan_by_time ON eye_scan(scanned_at);"
    "CREATE INDEX eye_scan_by_speed ON eye_scan(words_per_minute DESC, scanned_at);",
};

int read_user_version(sqlite3* db, int& version) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        version = sqlite3_column_int(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

int count_tables(sqlite3* db, int& tables) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        tables = sqlite3_column_int(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Runs the migrations from `from` up to `to` inside the caller's transaction.
bool migrate(sqlite3* db, int from, int to) {
    for (int version = from; version < to; ++version)
        if (sqlite3_exec(db, migrations[version], nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    const std::string set_version = "PRAGMA user_version = " + std::to_string(to);
    return sqlite3_exec(db, set_version.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Another copy of the trainer may be migrating the same file: the version is
// read again once this one holds the write lock.
bool migrate_in_transaction(sqlite3* db, int to) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    int version = 0;
    bool done = read_user_version(db, version) == SQLITE_OK && (version >= to || migrate(db, version, to));
    if (done) done = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
}
}  // namespace

const int journal_schema_version = static_cast<int>(std::size(migrations));

SchemaCheck journal_prepare_schema(sqlite3* db, std::string& why) {
    int version = 0, tables = 0;
    if (read_user_version(db, version) != SQLITE_OK || count_tables(db, tables) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return SchemaCheck::unreadable;
    }
    if (version > journal_schema_version) return SchemaCheck::newer;
    if (version == 0 && tables > 0) return SchemaCheck::foreign;
    if (version == journal_schema_version) return SchemaCheck::ready;
    // WAL before the first write: two copies of the trainer then read and
    // write side by side, and a crash mid-write leaves the file as it was.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (migrate_in_transaction(db, journal_schema_version)) return SchemaCheck::ready;
    why = sqlite3_errmsg(db);
    return SchemaCheck::unreadable;
}

bool journal_create_schema_version(sqlite3* db, int version) { return migrate_in_transaction(db, version); }
