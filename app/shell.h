#pragma once
// The state the exercise flows share with the main loop, and the shell's
// fixed texts that the exercises show too.

#include "dialogs/message_box.h"
#include "requester/file_requester.h"
#include "text/text_document.h"

extern const char title_bar[81];

extern TextBlock question_text;
extern TextBlock article_text;
extern TextBlock scan_text;
extern char path_buf[requester_path_capacity];
extern char mask_buf[requester_mask_capacity];
extern char name_buf[requester_name_capacity];
extern char full_name[requester_path_capacity + requester_name_capacity];
extern bool redraw_flag;
extern bool running_flag;

extern const char* const already_loaded_table[];
extern const char* const out_of_memory_table[];

// The screen every exercise starts from: the ▒ background, the title bar and
// the exercise's one-line header box at row 3, which stays for the whole run.
void draw_exercise_screen(MessageTable header);

// Empties every slot and sets the flags as at start-up.
void reset_shell_state();
