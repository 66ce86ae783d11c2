#pragma once
// The current text and how it is shown, and the index of its lines.

#include <cstdint>
#include <memory>

// A formatted text: 8-bit characters, line feeds between lines, NUL at the end.
// Owned by whoever called the loader; a null TextBlock means "none".
using TextBlock = std::unique_ptr<char[]>;

struct TextDocument {
    int8_t win_left;
    int8_t win_top;
    uint8_t win_width;
    uint8_t win_height;
    int32_t wrap_width;
    int32_t line_count;
    const char* text;
    uint8_t text_attr;
    uint8_t box_col;
    uint8_t box_row;
    int32_t col_offset;
    int32_t top_line;
    uint32_t indexed_lines;
    uint32_t indexed_bytes;
};

constexpr int max_indexed_lines = 6000;

struct LineIndex {
    const char* line_starts[max_indexed_lines + 2];  // nullptr: none
    uint16_t line_lengths[max_indexed_lines + 2];
};

extern TextDocument text_document;
extern LineIndex line_index;

// Rebuilds the LineIndex from text, wrap_width and line_count; sets
// indexed_lines and indexed_bytes and leaves the window and view alone.
void build_line_index(TextDocument& document);

// Places the window across the whole screen width on rows top to
// top + height - 1, in `attr`, and views the text from its start.
void set_full_width_window(TextDocument& document, int top, int height, uint8_t attr);

// Draws the window from top_line and col_offset. Rows below the end entry's
// row are left as they were.
void draw_text_page(const TextDocument& document);

// Indexes and draws the text, then pages and scrolls it until Esc. When the
// text has more lines than the index holds, paging stops with the last
// indexed line at the bottom row.
void run_text_reader(TextDocument& document);
