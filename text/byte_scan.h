#pragma once
// Scans over a text's bytes that handle 16 or 32 at a time: loading a 50 MB
// text runs several of them, and byte-at-a-time loops would dominate it.

#include <cstdint>

// How many of the n bytes equal a, and how many b: both in one pass.
struct ByteCounts {
    uint64_t first = 0, second = 0;
};
ByteCounts count_bytes(const char* bytes, uint64_t n, char a, char b);

// The first "^", "|" or "~" in [p, end), or end, adding the line feeds
// before it to `line_feeds`.
const char* find_escape(const char* p, const char* end, uint64_t& line_feeds);

// The same search, copying the bytes before the escape to `out` on the way
// and advancing `out` past them. Whole 32-byte steps are stored as they are
// scanned, so up to 31 bytes after the copied ones may be overwritten too,
// never at or beyond `out_end`: the caller writes its next output there.
const char* copy_to_escape(const char* p, const char* end, char*& out, const char* out_end);
