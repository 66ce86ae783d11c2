#pragma once
// What the journal needs beside its database: dates as the reader's clock
// shows them, whether standard output may carry UTF-8, an article's identity.

#include <cstdint>
#include <string>
#include <string_view>

// "2026-12-15" in the local time zone.
std::string journal_local_date(int64_t seconds);

// "2026-12-15T20:51:43Z": a time a spreadsheet reads the same anywhere.
std::string journal_utc_timestamp(int64_t seconds);

// Seconds since 1970 by the system clock.
int64_t journal_now();

// True when the locale of the environment (LANG, LC_ALL, LC_CTYPE) uses UTF-8.
bool locale_is_utf8();

// The article's identity by content: 16 hex digits.
std::string journal_article_hash(std::string_view bytes);
