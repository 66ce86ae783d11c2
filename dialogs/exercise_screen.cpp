/*
 * Paints the backdrop that the main menu and every exercise share: the ▒ fill over the whole grid,
 * with the title bar on top. For an exercise, it then adds the header box in draw mode, so nothing
 * beneath the header is saved.
 */
#include "dialogs/exercise_screen.h"

#include "screen/colour_roles.h"
#include "screen/screen.h"

// The 80 characters and the NUL fill the array exactly.
const char title_bar[81] =
    " L o r i v a n e "
    "                                               "
    "by Tressamuriel ";

bool redraw_flag = true;

constexpr uint8_t background_char = 0xB1;  // ▒

void fill_background() { fill_rect(1, 1, grid_columns, grid_rows, role_attr(Role::background), background_char); }

void draw_backdrop() {
    fill_background();
    put_text(1, 1, role_attr(Role::title_bar), title_bar);
}

void draw_exercise_screen(MessageTable header) {
    draw_backdrop();
    // Column 0 centres the box across the grid. Draw mode leaves box_save free for later boxes
    // that save and restore the screen.
    message_box(0, 3, role_attr(Role::dialog), header, box_mode_draw);
}
