#pragma once
// Made-up results for the progress screens, the benchmark and a look at a
// journal of some weeks: a reader who trains most days and slowly improves.

#include <cstdint>

#include "platform/journal/journal_records.h"

// `count` results of each kind, one a day, ending at `now`.
JournalContents made_up_results(int count, int64_t now);

// Writes them into an open journal.
bool record_made_up_results(Journal& j, const JournalContents& contents);
