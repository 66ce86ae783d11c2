#pragma once
// Showing the current text in its window, and paging through it.

#include <cstdint>

#include "text/text_document.h"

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
