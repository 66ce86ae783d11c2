/*
 * Formats plain text in two passes. The count derives the output size and line count from one scan
 * for tabs and line feeds. The fill copies the runs between tabs and writes eight spaces for each
 * tab.
 */
#include "text/plain_format.h"

#include <cstring>

#include "encoding/kernels/byte_kernels.h"

// Plain text: a TAB becomes exactly 8 spaces wherever it stands, a NUL ends
// the text, every other byte is kept.

namespace {
constexpr char tab = '\t';
constexpr uint64_t tab_spaces = 8;
}  // namespace

FormatCount count_plain_text(const char* source) {
    uint64_t n = std::strlen(source);
    ByteCounts counts = byte_kernels().count_bytes(source, n, tab, '\n');
    // Each tab adds 7 bytes, so "a\tb" gives 3 + 7 = 10.
    return {n + counts.first * (tab_spaces - 1), 1 + counts.second, n};
}

uint64_t fill_plain_text(const char* source, const FormatCount& count, char* target) {
    const char* end = source + count.source_length;
    char* out = target;
    // Stops at the counted source length, which ends at the NUL just as the count does.
    for (const char* p = source; p < end;) {
        const char* t = static_cast<const char*>(std::memchr(p, tab, static_cast<size_t>(end - p)));
        const char* run_end = t ? t : end;
        std::memcpy(out, p, static_cast<size_t>(run_end - p));
        out += run_end - p;
        p = run_end;
        if (t) {
            std::memset(out, ' ', tab_spaces);
            out += tab_spaces;
            ++p;
        }
    }
    *out = '\0';
    return static_cast<uint64_t>(out - target);
}
