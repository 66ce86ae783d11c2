#pragma once
// A journal file in a temporary folder, and sample results of every kind.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/journal/journal_records.h"
#include "support/test_support.h"

class JournalTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.path() + "/state/lorivane/journal.sqlite3";
    Journal j;

    void TearDown() override { journal_close(j); }

    // One value read with plain SQLite, beside the journal's own connection.
    int64_t sql_number(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        int64_t value = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            value = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }
};

inline ComprehensionResult sample_test(int64_t when, int64_t wpm, bool valid = true) {
    return {when, "BEES.CMP", journal_article_hash("bees"), 708, 120, wpm, 10, valid ? 8 : 5, valid};
}

inline ScanResult sample_scan(int64_t when, int wpm, int width = 15) { return {when, "RIVER.ASC", wpm, width, 95, 40}; }
