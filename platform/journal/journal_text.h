#pragma once
// What the journal's reports need from the system: dates as the reader's
// clock shows them, and whether standard output may carry UTF-8.

#include <cstdint>
#include <string>

// "2026-12-15" in the local time zone.
std::string journal_local_date(int64_t seconds);

// "2026-12-15T20:51:43Z": a time a spreadsheet reads the same anywhere.
std::string journal_utc_timestamp(int64_t seconds);

// Seconds since 1970 by the system clock.
int64_t journal_now();

// True when the locale of the environment (LANG, LC_ALL, LC_CTYPE) uses UTF-8.
bool locale_is_utf8();
