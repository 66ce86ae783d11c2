/*
 * Holds the shared 80 x 25 cell grid and the display flags, and writes into the grid with bounds
 * checks on each cell. Nothing reaches the terminal until screen_present hands the grid and the
 * cursor state to the platform, and each wait calls it first. screen_init reads mono_switch once,
 * so the switch counts only if it is set before screen_init runs.
 */
#include "screen/screen.h"

#include <algorithm>
#include <cstring>

#include "screen/cursor.h"

CellGrid screen_cells;
bool colour_display = true;
bool mono_switch = false;
uint8_t markup_attr = 0x0F;
int screen_columns = grid_columns;

namespace {
bool on_grid(int column, int row) { return column >= 1 && column <= grid_columns && row >= 1 && row <= grid_rows; }
}  // namespace

// ---- start-up -------------------------------------------------------------

// A terminal has no retrace port: the platform paces frames instead.
void retrace_port_init() {}

void screen_init() {
    colour_display = !platform().monochrome_display() && !mono_switch;
    screen_columns = platform().display_columns();
    markup_attr = 0x0F;
}

// ---- cell writers ---------------------------------------------------------

void put_cell(int column, int row, uint8_t attr, uint8_t ch) {
    if (on_grid(column, row)) screen_cells[row - 1][column - 1] = {ch, attr};
}

void put_text_n(int column, int row, uint8_t attr, const char* text, int max) {
    // A row off the grid returns at once; columns are checked cell by cell in put_cell, so a text
    // that starts left of column 1 still shows its part that falls on the grid.
    if (row < 1 || row > grid_rows) return;
    for (int i = 0; i < max && text[i]; ++i) put_cell(column + i, row, attr, static_cast<uint8_t>(text[i]));
}

void put_text(int row, int column, uint8_t attr, const char* text) {
    put_text_n(column, row, attr, text, static_cast<int>(std::strlen(text)));
}

void put_text_centred(int row, int left, int right, uint8_t attr, const char* text) {
    int n = static_cast<int>(std::strlen(text));
    // Floor division: a text longer than the span starts left of `left`.
    int spare = left + right - 1 - n;
    // With left 1, right 80 and a 10-character text, spare is 70 and the text starts at 36,
    // leaving 35 cells on each side; with right 5 and 8 characters, spare is -3, its floor half is
    // -2 and the text starts at -1.
    int start = (spare >= 0 ? spare / 2 : (spare - 1) / 2) + 1;
    put_text(row, start, attr, text);
}

void fill_rect(int column, int row, int width, int height, uint8_t attr, uint8_t ch) {
    for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c) put_cell(c, r, attr, ch);
}

void fill_attr(int column, int row, int width, int height, uint8_t attr) {
    // Clamped to the grid first, because the loop writes the attribute straight into screen_cells
    // instead of going through put_cell.
    int c0 = std::max(column, 1), c1 = std::min(column + width, grid_columns + 1);
    int r0 = std::max(row, 1), r1 = std::min(row + height, grid_rows + 1);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) screen_cells[r - 1][c - 1].attr = attr;
}

// ---- blocking calls: the grid is shown first ------------------------------

void screen_present() { platform().present(screen_cells, cursor_state()); }

void wait_retrace() {
    screen_present();
    // The platform's frame wait is used only on a colour display; otherwise a fixed 16 ms sleep
    // paces the caller.
    if (colour_display)
        platform().wait_frame();
    else
        platform().wait_ms(16);
}

void wait_ms(unsigned ms) {
    screen_present();
    platform().wait_ms(ms);
}

void tone_on(unsigned hz) { platform().tone_on(hz); }

void tone_off() { platform().tone_off(); }
