#include <cstring>

#include "text/text_formats.h"
#include "text/text_loading.h"

// Plain text: a TAB becomes exactly 8 spaces wherever it stands, a NUL ends
// the text, every other byte is kept.

namespace {
constexpr char tab = '\t';
constexpr uint64_t tab_spaces = 8;

uint64_t count_tabs(const char* bytes, uint64_t n) {
    uint64_t tabs = 0;
    for (uint64_t i = 0; i < n; ++i) tabs += bytes[i] == tab;
    return tabs;
}
}  // namespace

FormatCount count_plain_text(const char* source) {
    uint64_t n = std::strlen(source);
    return {n + count_tabs(source, n) * (tab_spaces - 1), 1 + count_line_feeds(source, n)};
}

FormatCount fill_plain_text(const char* source, char* target) {
    const char* end = source + std::strlen(source);
    char* out = target;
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
    uint64_t size = static_cast<uint64_t>(out - target);
    return {size, 1 + count_line_feeds(target, size)};
}

uint32_t format_plain_text(const char* source, char* target, int32_t* line_count) {
    if (!target) {
        FormatCount count = count_plain_text(source);
        return text_fits(count) ? static_cast<uint32_t>(count.size) : text_too_large;
    }
    FormatCount written = fill_plain_text(source, target);
    if (line_count) *line_count = static_cast<int32_t>(written.lines);
    return static_cast<uint32_t>(written.size);
}
