#pragma once
// The passes of the two formatters, with exact 64-bit totals: a text whose
// size or line count would not fit the program's 32-bit fields is refused
// before anything is allocated for it.

#include <cstdint>

struct FormatCount {
    uint64_t size = 0;   // formatted bytes, without the NUL
    uint64_t lines = 1;  // 1 plus the line feeds written
};

// Counting passes.
FormatCount count_plain_text(const char* source);
FormatCount count_magazine_text(const char* source);

// Fill passes: write the formatted text and its NUL into `target`, which
// holds at least the counted size + 1 bytes. Return what they wrote.
FormatCount fill_plain_text(const char* source, char* target);
FormatCount fill_magazine_text(const char* source, char* target);

// Whether a text of this count can be loaded: its block (size + 1) is
// addressable with 32 bits and its line count fits TextDocument::line_count.
bool text_fits(const FormatCount& count);

// Line feeds among n bytes.
uint64_t count_line_feeds(const char* bytes, uint64_t n);
