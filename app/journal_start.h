#pragma once
// The journal at start-up and from the shell.

// Opens the journal when --journal was given or LORIVANE_JOURNAL is set;
// does nothing otherwise. A journal that cannot be used leaves its notice
// for the main menu.
void open_journal_if_asked(bool switch_given);

// lorivane --progress [--csv]: the journal's pages (or its results as CSV)
// on standard output. Returns the exit status; 1 with one line on standard
// error when there is no journal to read.
int print_progress(bool csv);
