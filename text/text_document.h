#pragma once
// The current text and the window it is shown in.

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

extern TextDocument text_document;
