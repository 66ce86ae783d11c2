#pragma once
// The journal's tables and their versions (PRAGMA user_version). Each
// version's migration is code, run in one transaction, so a journal made by
// an older copy of the trainer is brought up to date in place.

#include <string>

struct sqlite3;

// The version this build writes.
extern const int journal_schema_version;

enum class SchemaCheck { ready, newer, foreign, unreadable };

// Reads the file's version and, when it is older, migrates it. Never writes
// to a file that is newer, not a database, or a database of another program
// (tables but no version). `why` gets the database's message when unreadable.
SchemaCheck journal_prepare_schema(sqlite3* db, std::string& why);

// Migrates an empty database up to `version` only: for tests that need a
// journal as an older build left it.
bool journal_create_schema_version(sqlite3* db, int version);
