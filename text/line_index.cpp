/*
 * Walks the current text once, recording in line_index where each display line starts and how long
 * it is, until the line count, the index's room or the NUL stops it.
 */
#include "text/line_index.h"

#include <algorithm>

LineIndex line_index;

// Line lengths are 16-bit, so no line is let stand longer than this.
constexpr int32_t longest_indexed_line = 65535;

void build_line_index(TextDocument& document) {
    const int32_t width = std::min(document.wrap_width, longest_indexed_line);
    const char* const text = document.text ? document.text : "";
    const char* p = text;
    int32_t k = 0;
    while (k < max_indexed_lines && k < document.line_count && *p) {
        int32_t j = 0;
        while (j < width && p[j] && p[j] != '\n') ++j;
        bool at_limit = p[j] && p[j] != '\n';
        // Every line but the last counted one breaks after its last space, or hard at the width
        // when it has none. With width 10 and "hello world", the scan stops at 10, finds the space
        // at 5, and gives "hello ".
        if (at_limit && k + 1 < document.line_count) {
            for (int32_t s = j; s >= 1; --s) {
                if (p[s] == ' ') {
                    j = s;
                    break;
                }
            }
        }
        if ((p[j] == ' ' || p[j] == '\n') && j < width) ++j;
        line_index.line_starts[k] = p;
        line_index.line_lengths[k] = static_cast<uint16_t>(j > 0 && p[j - 1] == '\n' ? j - 1 : j);
        p += j;
        ++k;
    }
    // An end entry comes first, then a null one; the arrays have room for both, two places past
    // max_indexed_lines.
    line_index.line_starts[k] = p;
    line_index.line_lengths[k] = 0;
    line_index.line_starts[k + 1] = nullptr;
    line_index.line_lengths[k + 1] = 0;
    document.indexed_lines = static_cast<uint32_t>(k);
    document.indexed_bytes = static_cast<uint32_t>(p - text);
}
