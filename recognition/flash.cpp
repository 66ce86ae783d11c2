/*
 * Shows a phrase briefly in the flash row. draw_flash_field draws the empty field and saves the
 * whole row. flash_phrase later erases the phrase and restores the row's margins from that save,
 * so draw_flash_field must run first.
 */
#include "recognition/flash.h"

#include "screen/colour_roles.h"
#include "screen/screen.h"

namespace {
constexpr int erase_left = 22;
constexpr int erase_width = 38;

void restore_row_margins(const SavedRect& row) {
    for (int column = 1; column <= grid_columns; ++column) {
        // Only columns outside the erased span are restored.
        if (column >= erase_left && column < erase_left + erase_width) continue;
        const Cell& cell = row.cells[column - 1];
        put_cell(column, flash_row, cell.attr, cell.ch);
    }
}
}  // namespace

void draw_flash_field(uint8_t attr, SavedRect& row) {
    fill_rect(23, flash_row, 36, 1, attr, ' ');
    put_cell(40, flash_row, role_attr(Role::flash_phrase), 0xF9);
    save_rect(1, flash_row, grid_columns, 1, row);
}

void flash_phrase(const char* phrase, unsigned ms, const SavedRect& row) {
    wait_retrace();
    put_text_centred(flash_row, 1, 80, role_attr(Role::flash_phrase), phrase);
    wait_ms(ms);
    fill_rect(erase_left, flash_row, erase_width, 1, role_attr(Role::drill_window), ' ');
    restore_row_margins(row);
}
