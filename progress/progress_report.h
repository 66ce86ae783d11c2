#pragma once
// The journal for the shell: lorivane --progress prints the progress pages,
// lorivane --progress --csv every result as CSV.

#include <string>

#include "platform/journal/journal_records.h"

// The pages as text, each under its title: block characters in UTF-8, or
// ASCII stand-ins when `utf8` is false.
std::string progress_report(Journal& j, int64_t now, bool utf8);

// Every result, one line each (a recognition run one line per series of
// ten), after a header line: RFC 4180, lines ending in CR LF.
std::string results_csv(const JournalContents& contents);
