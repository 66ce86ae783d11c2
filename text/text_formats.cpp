#include "text/text_formats.h"

#include <cstring>

#include "text/text_memory.h"

bool text_fits(const FormatCount& count) {
    return count.size < largest_text_block && count.lines <= INT32_MAX;
}

uint64_t count_line_feeds(const char* bytes, uint64_t n) {
    uint64_t feeds = 0;
    for (uint64_t i = 0; i < n; ++i) feeds += bytes[i] == '\n';
    return feeds;
}
