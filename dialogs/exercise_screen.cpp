#include "dialogs/exercise_screen.h"

#include "screen/screen.h"

const char title_bar[81] =
    " L o r i v a n e "
    "                                               "
    "by Tressamuriel ";

bool redraw_flag = true;

void draw_exercise_screen(MessageTable header) {
    fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    put_text(1, 1, 0x1F, title_bar);
    message_box(0, 3, 0x76, header, box_mode_draw);
}
