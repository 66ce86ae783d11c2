#pragma once
// The index of the current text's lines: where each wrapped line starts and
// how long it is, for paging and scrolling without walking the text again.

#include <cstdint>

#include "text/text_document.h"

constexpr int max_indexed_lines = 6000;

struct LineIndex {
    const char* line_starts[max_indexed_lines + 2];  // nullptr: none
    uint16_t line_lengths[max_indexed_lines + 2];
};

extern LineIndex line_index;

// Rebuilds the LineIndex from text, wrap_width and line_count; sets
// indexed_lines and indexed_bytes and leaves the window and view alone.
void build_line_index(TextDocument& document);
