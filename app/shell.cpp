#include "app/shell.h"

#include "screen/screen.h"

const char title_bar[81] =
    " L o r i v a n e "
    "                                               "
    "by Tressamuriel ";

TextBlock question_text;
TextBlock article_text;
TextBlock scan_text;
char path_buf[requester_path_capacity];
char mask_buf[requester_mask_capacity];
char name_buf[requester_name_capacity];
char full_name[requester_path_capacity + requester_name_capacity];
bool redraw_flag = true;
bool running_flag = true;

const char* const already_loaded_table[] = {
    "    ~71A file has already been loaded.",
    "Would you like to load a different file?",
    "",
    "             <~7fY~71>es or <~7fN~71>o?",
    nullptr,
};

const char* const out_of_memory_table[] = {
    "             ~f4** OUT OF MEMORY **",
    "",
    "~71File selected is too large to fit in memory.",
    "",
    "           Press ~7fSPACE ~71to continue.",
    nullptr,
};

void reset_shell_state() {
    question_text.reset();
    article_text.reset();
    scan_text.reset();
    path_buf[0] = mask_buf[0] = name_buf[0] = full_name[0] = '\0';
    redraw_flag = true;
    running_flag = true;
}

void draw_exercise_screen(MessageTable header) {
    fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    put_text(1, 1, 0x1F, title_bar);
    message_box(0, 3, 0x76, header, box_mode_draw);
}
