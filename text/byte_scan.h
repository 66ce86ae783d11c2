#pragma once
// Scans over a text's bytes that handle 16 at a time: loading a 50 MB text
// runs several of them, and byte-at-a-time loops would dominate the load.

#include <cstdint>

// How many of the n bytes equal c.
uint64_t count_byte(const char* bytes, uint64_t n, char c);

// The first "^", "|" or "~" in [p, end), or end; the second form adds the
// line feeds before it to `line_feeds`.
const char* find_escape(const char* p, const char* end);
const char* find_escape(const char* p, const char* end, uint64_t& line_feeds);
