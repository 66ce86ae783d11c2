/*
 * Draws framed boxes and shadows on the text grid, and saves and restores rectangles of it, so a
 * window can be drawn over the screen and taken away again.
 */
#include "screen/boxes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "screen/screen.h"

// Two sets of eight frame characters back to back; the string literal's terminator is the
// seventeenth byte.
const char frame_sets[17] =
    "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3"
    "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";
const FrameSet single_frame = frame_sets;
const FrameSet double_frame = frame_sets + 8;

void save_rect(int column, int row, int width, int height, SavedRect& rect) {
    // Clamping keeps the copy within cells, which holds one full grid. Positions count from 1, and
    // cells off the grid are saved as a blank.
    width = std::max(0, std::min(width, int{grid_columns}));
    height = std::max(0, std::min(height, int{grid_rows}));
    rect.width = static_cast<uint8_t>(width);
    rect.height = static_cast<uint8_t>(height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            int sc = column + c, sr = row + r;
            bool inside = sc >= 1 && sc <= grid_columns && sr >= 1 && sr <= grid_rows;
            rect.cells[r * width + c] = inside ? screen_cells[sr - 1][sc - 1] : Cell{' ', 0x07};
        }
}

// Must be given the origin the rectangle was saved at; it writes back through put_cell.
void restore_rect(int column, int row, const SavedRect& rect) {
    for (int r = 0; r < rect.height; ++r)
        for (int c = 0; c < rect.width; ++c) {
            const Cell& cell = rect.cells[r * rect.width + c];
            put_cell(column + c, row + r, cell.attr, cell.ch);
        }
}

void draw_box(int column, int row, int width, int height, uint8_t attr, FrameSet frame) {
    // A box two cells or less across or down, or larger than the grid, is not drawn.
    if (width <= 2 || height <= 2 || width > grid_columns || height > grid_rows) return;
    auto line = [&](char first, char middle, char last) {
        std::string text(width, middle);
        text.front() = first;
        text.back() = last;
        return text;
    };
    put_text(row, column, attr, line(frame[0], frame[1], frame[2]).c_str());
    std::string inside = line(frame[3], ' ', frame[3]);
    for (int r = row + 1; r <= row + height - 2; ++r) put_text(r, column, attr, inside.c_str());
    // The bottom uses frame entries 6, 5 and 4 because the set runs clockwise.
    put_text(row + height - 1, column, attr, line(frame[6], frame[5], frame[4]).c_str());
}

void draw_shadow(int column, int row, int width, int height) {
    if (!colour_display) return;
    // Shades two columns to the right of the box from its second row down, and the row below it
    // from its third column on. A box at column 21 that is 40 wide shades columns 61 and 62, and
    // columns 23 to 61 below it.
    fill_attr(column + width, row + 1, 2, height, 0x08);
    fill_attr(column + 2, row + height, width - 1, 1, 0x08);
}
