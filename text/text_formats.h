#pragma once
// The passes of the two formatters, with exact 64-bit totals: a text whose
// size or line count would not fit the program's 32-bit fields is refused
// before anything is allocated for it.

#include <cstdint>

struct FormatCount {
    uint64_t size = 0;           // formatted bytes, without the NUL
    uint64_t lines = 1;          // 1 plus the line feeds the text formats to
    uint64_t source_length = 0;  // raw bytes before the NUL
};

// Counting passes.
FormatCount count_plain_text(const char* source);
FormatCount count_magazine_text(const char* source);

// Fill passes, after the counting pass over the same source: write the
// formatted text and its NUL into `target`, which holds at least
// count.size + 1 bytes. Return the bytes written before the NUL.
uint64_t fill_plain_text(const char* source, const FormatCount& count, char* target);
uint64_t fill_magazine_text(const char* source, const FormatCount& count, char* target);

// Whether a text of this count can be loaded: its block (size + 1) is
// addressable with 32 bits and its line count fits TextDocument::line_count.
bool text_fits(const FormatCount& count);

// The public two-pass contract on top of the passes above.
using CountPass = FormatCount (*)(const char*);
using FillPass = uint64_t (*)(const char*, const FormatCount&, char*);
uint32_t format_text(CountPass count_pass, FillPass fill_pass, const char* source, char* target, int32_t* line_count);
