#pragma once
// The two-pass contract of the formatters, with exact 64-bit totals: a text
// whose size or line count would not fit the program's 32-bit fields is
// refused before anything is allocated for it.

#include <cstdint>

struct FormatCount {
    uint64_t size = 0;           // formatted bytes, without the NUL
    uint64_t lines = 1;          // 1 plus the line feeds the text formats to
    uint64_t source_length = 0;  // raw bytes before the NUL
};

// Whether a text of this count can be loaded: its block (size + 1) is
// addressable with 32 bits and its line count fits TextDocument::line_count.
bool text_fits(const FormatCount& count);

// The public two-pass contract on top of the passes above.
using CountPass = FormatCount (*)(const char*);
using FillPass = uint64_t (*)(const char*, const FormatCount&, char*);
uint32_t format_text(CountPass count_pass, FillPass fill_pass, const char* source, char* target, int32_t* line_count);

// What the counting pass returns for a text whose formatted block (size + 1)
// or line count would not fit in 32 bits; never a real size.
constexpr uint32_t text_too_large = UINT32_MAX;

// Counting pass when target is null; fill pass otherwise (target holds at
// least size + 1 bytes). Returns the formatted size without the NUL.
uint32_t format_plain_text(const char* source, char* target, int32_t* line_count = nullptr);
uint32_t format_magazine_text(const char* source, char* target, int32_t* line_count = nullptr);
