/*
 * Measures a null-ended table of markup lines and frames it in a single-line box with a shadow. It
 * can save, and later restore, the screen beneath through the single global box_save. ask combines
 * these into a modal prompt: it saves and draws, waits for a listed key, then restores.
 */
#include "dialogs/message_box.h"

#include <algorithm>
#include <cctype>

#include "screen/keys.h"
#include "screen/screen.h"

// There is one slot, so a second save overwrites the first; boxes that save cannot be nested.
BoxSave box_save;

namespace {
struct BoxGeometry {
    int column, row, width, height;
};

BoxGeometry measure_box(int column, int row, MessageTable table) {
    int lines = 0, widest = 0;
    for (; table[lines]; ++lines) widest = std::max(widest, markup_visible_length(table[lines]));
    // The width allows one frame cell and one space on each side. For example, three lines whose
    // widest shows 30 characters give a 34×5 box.
    BoxGeometry box{column, row, widest + 4, lines + 2};
    if (box.column == 0) box.column = (grid_columns - box.width) / 2 + 1;
    if (box.row == 0) box.row = (grid_rows - box.height) / 2 + 1;
    return box;
}
}  // namespace

void message_box(int column, int row, uint8_t attr, MessageTable table, int mode) {
    if (mode == box_mode_remove) {
        restore_rect(box_save.column, box_save.row, box_save.rect);
        return;
    }
    BoxGeometry box = measure_box(column, row, table);
    if (mode == box_mode_save) {
        box_save.column = static_cast<uint8_t>(box.column);
        box_save.row = static_cast<uint8_t>(box.row);
        // The saved area reaches two columns and one row past the box, beyond the frame.
        save_rect(box.column, box.row, box.width + 2, box.height + 1, box_save.rect);
    }
    draw_box(box.column, box.row, box.width, box.height, attr, single_frame);
    draw_shadow(box.column, box.row, box.width, box.height);
    // This is the base attribute put_markup applies to each line.
    markup_attr = attr;
    for (int j = 0; table[j]; ++j) put_markup(box.column + 2, box.row + 1 + j, table[j]);
}

char ask(int column, int row, uint8_t attr, MessageTable table, const char* keys) {
    message_box(column, row, attr, table, box_mode_save);
    // Clearing both means a key left over from earlier cannot end the wait at once.
    key_char = 0;
    key_scan = 0;
    while (char_in_set(keys, key_char) < 0 && key_scan != scan_esc) read_key(true);
    message_box(0, 0, 0, nullptr, box_mode_remove);
    // The answer is uppercased, and on Esc it is whatever key_char then holds.
    key_char = static_cast<uint8_t>(std::toupper(key_char));
    return static_cast<char>(key_char);
}
