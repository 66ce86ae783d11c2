/*
 * Runs a format's counting and fill passes behind one entry point, refusing texts whose block or
 * line count would not fit in 32 bits.
 */
#include "text/text_formats.h"

#include "text/magazine_format.h"
#include "text/plain_format.h"
#include "text/text_memory.h"

// A size below largest_text_block keeps size + 1 within it, and lines up to INT32_MAX keep the
// int32 cast exact.
bool text_fits(const FormatCount& count) { return count.size < largest_text_block && count.lines <= INT32_MAX; }

// The fill pass counts again before it writes: it needs the source's length
// and yields the line count.
uint32_t format_text(CountPass count_pass, FillPass fill_pass, const char* source, char* target, int32_t* line_count) {
    FormatCount count = count_pass(source);
    if (!text_fits(count)) return text_too_large;
    // A null target only counts and leaves *line_count untouched.
    if (!target) return static_cast<uint32_t>(count.size);
    uint64_t written = fill_pass(source, count, target);
    if (line_count) *line_count = static_cast<int32_t>(count.lines);
    return static_cast<uint32_t>(written);
}

uint32_t format_plain_text(const char* source, char* target, int32_t* line_count) {
    return format_text(count_plain_text, fill_plain_text, source, target, line_count);
}

uint32_t format_magazine_text(const char* source, char* target, int32_t* line_count) {
    return format_text(count_magazine_text, fill_magazine_text, source, target, line_count);
}
