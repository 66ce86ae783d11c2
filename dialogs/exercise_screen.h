#pragma once
// The frame every exercise draws over the main menu, and the flag that tells
// the main loop to paint the menu again afterwards.

#include "dialogs/message_box.h"

extern const char title_bar[81];

// Set by whoever draws over the main menu; the main loop repaints it and
// clears the flag.
extern bool redraw_flag;

// The ▒ background over the whole screen.
void fill_background();

// The background and the title bar: what the main menu and every exercise
// are drawn on.
void draw_backdrop();

// The screen every exercise starts from: the ▒ background, the title bar and
// the exercise's one-line header box at row 3, which stays for the whole run.
void draw_exercise_screen(MessageTable header);
