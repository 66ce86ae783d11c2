#pragma once
// Where the journal is kept, and making its folder.

#include <string>

// Whether the user asked for the journal, and the file it names.
struct JournalRequest {
    bool asked = false;
    std::string path;  // empty when not asked
};

// --journal (or -j) given, or LORIVANE_JOURNAL set: "1" means the default
// file, empty or "0" no journal, anything else names the file. The default is
// $XDG_STATE_HOME/lorivane/journal.sqlite3, with ~/.local/state standing in
// for an unset or relative XDG_STATE_HOME. Null pointers stand for unset.
JournalRequest journal_request(bool switch_given, const char* env_journal, const char* xdg_state_home,
                               const char* home);

// The same, read from the process environment.
JournalRequest journal_request_from_environment(bool switch_given);

// Makes the folders above `path` that are missing, each with mode 0700 (a
// journal says how one person reads; nobody else needs to see it). Returns
// the system's reason (errno) on failure, 0 on success.
int make_journal_folders(const std::string& path);
