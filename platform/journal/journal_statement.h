/*
 * Wraps one SQLite prepared statement so it is finalized when the wrapper is destroyed, and adds a
 * one-call helper for SQL that returns no rows. A caller constructs it, checks ready(), chains
 * bind() calls, then either loops on row() and reads columns or calls run() once.
 */
#pragma once
// A prepared statement that finalizes itself, for the journal's own code.

#include <sqlite3.h>

#include <cstdint>
#include <string>

class Statement {
public:
    // A failed preparation leaves statement null; ready() reports that, and row() and run() then
    // return false without stepping.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ready() const { return statement != nullptr; }
    Statement& bind(int index, int64_t value) {
        sqlite3_bind_int64(statement, index, value);
        return *this;
    }
    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be destroyed before the
        // statement steps.
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while there is a row to read.
    bool row() { return statement && sqlite3_step(statement) == SQLITE_ROW; }
    // Meant for statements that yield no rows: a step that produces a row counts as failure.
    bool run() { return statement && sqlite3_step(statement) == SQLITE_DONE; }
    int64_t integer(int column) const { return sqlite3_column_int64(statement, column); }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(statement, column);
        // Uses the column's byte count rather than a terminator, so embedded NULs are kept; an SQL
        // NULL gives an empty string.
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(statement, column)) : "";
    }

private:
    sqlite3_stmt* statement = nullptr;
};

inline bool journal_exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
