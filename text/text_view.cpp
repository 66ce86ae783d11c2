#include "text/text_view.h"

#include <algorithm>

#include "screen/keys.h"
#include "screen/screen.h"
#include "text/line_index.h"

void draw_text_page(const TextDocument& document) {
    const int width = document.win_width;
    const int32_t offset = std::max<int32_t>(document.col_offset, 0);
    const int32_t last_entry = static_cast<int32_t>(document.indexed_lines);  // the end entry
    int32_t k = document.top_line;
    for (int r = 0; r < document.win_height; ++r, ++k) {
        // The terminator, and anything past it, ends the page.
        if (k < 0 || k > last_entry) return;
        const int row = document.win_top + r;
        const int32_t length = line_index.line_lengths[k];
        int m = 0;
        if (length > offset) {
            m = static_cast<int>(std::min<int32_t>(length - offset, width));
            put_text_n(document.win_left, row, document.text_attr, line_index.line_starts[k] + offset, m);
        }
        fill_rect(document.win_left + m, row, width - m, 1, document.text_attr, ' ');
    }
}

namespace {
// The last line the reader may bring into view, plus one. That is the line
// count, unless the index stopped before the end of the text (more lines than
// it holds): then paging ends at its last indexed line, so the view never
// reaches past the end entry.
int64_t reader_line_bound(const TextDocument& document) {
    const char* stopped_at = line_index.line_starts[document.indexed_lines];
    bool whole_text = !stopped_at || *stopped_at == '\0';
    int64_t bound = document.line_count;
    if (!whole_text) bound = std::min<int64_t>(bound, document.indexed_lines);
    return bound;
}

// Moves the view for one key; false when the key changes nothing.
bool move_view(TextDocument& document, uint8_t scan) {
    const int64_t h = document.win_height;
    const int64_t w = document.win_width;
    const int64_t lines = reader_line_bound(document);
    const int64_t top = document.top_line;
    const int64_t col = document.col_offset;
    int64_t new_top = top, new_col = col;
    switch (scan) {
    case scan_up:
        if (top > 0) new_top = top - 1;
        break;
    case scan_down:
        if (top + h < lines) new_top = top + 1;
        break;
    case scan_pgup:
        if (top > 0) new_top = top <= h ? 0 : top - h;
        break;
    case scan_pgdn:
        if (top + h < lines) new_top = top + h >= lines - h ? lines - h : top + h;
        break;
    case scan_home: new_top = new_col = 0; break;
    case scan_end:
        if (col != 0 || lines - h > top) {
            new_col = 0;
            new_top = std::max<int64_t>(lines - h, 0);
        }
        break;
    case scan_left:
        if (col > 0) new_col = col - 1;
        break;
    case scan_right:
        if (col + w < document.wrap_width) new_col = col + 1;
        break;
    default: break;
    }
    if (new_top == top && new_col == col) return false;
    document.top_line = static_cast<int32_t>(new_top);
    document.col_offset = static_cast<int32_t>(new_col);
    return true;
}
}  // namespace

void run_text_reader(TextDocument& document) {
    build_line_index(document);
    draw_text_page(document);
    for (;;) {
        read_key(true);
        if (key_scan == scan_esc) return;
        if (move_view(document, key_scan)) draw_text_page(document);
    }
}

void set_full_width_window(TextDocument& document, int top, int height, uint8_t attr) {
    document.win_left = 1;
    document.win_top = static_cast<int8_t>(top);
    document.win_width = 80;
    document.win_height = static_cast<uint8_t>(height);
    document.text_attr = attr;
    document.col_offset = 0;
    document.top_line = 0;
}
