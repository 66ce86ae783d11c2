#pragma once
// The training journal: every finished result of the three exercises kept in
// a SQLite file, when the user asks for it. Off by default; then nothing is
// opened and every call here does nothing.
//
// A journal that cannot be used is never repaired or replaced: a corrupt
// file, a file from a newer version or one that belongs to another program
// stays as it is and the journal is off for the run, with the reason kept
// for a notice. A write that fails (full disk, locked past the busy
// timeout, a read-only folder) leaves earlier results alone, since each
// result is one transaction.

#include <string>

struct sqlite3;

struct Journal {
    sqlite3* db = nullptr;  // null: the journal is off
    std::string path;
    // One line for a message box about why the journal is off or why a
    // result was not kept; shown once per run (notice_shown).
    std::string notice;
    bool notice_shown = false;
};

// The program's journal, opened at start-up when asked for.
extern Journal journal;

// Milliseconds a write waits for another copy of the trainer to finish its own.
extern int journal_busy_timeout_ms;

// Opens (or, with `create`, makes: mode 0600 in folders of mode 0700) the
// journal at `path` and brings its tables up to date. False, with `notice`
// set and the journal off, when it cannot be used.
bool journal_open(Journal& j, const std::string& path, bool create = true);

void journal_close(Journal& j);

inline bool journal_on(const Journal& j) { return j.db != nullptr; }

// The notice not yet shown this run, or empty; marks it shown.
std::string journal_take_notice(Journal& j);

// Sets the notice that a result was not kept, from the database's last error.
void journal_note_lost_result(Journal& j);
