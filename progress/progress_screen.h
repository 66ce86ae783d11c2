#pragma once
// The progress screens, one per exercise, reached from the main menu when
// the journal is on: ← and → (or PgUp and PgDn) turn the page, Esc goes back.

#include "progress/progress_pages.h"

// Draws a page framed on the exercise backdrop, with its number of `count`
// on the status line.
void draw_progress_screen(const ProgressPage& page, int number, int count);

// Page `index` (0 to 2: comprehension, recognition, scanning) from what the
// program's journal holds now.
ProgressPage read_progress_page(int index, int64_t now);

// Shows the pages until Esc, each read as it is turned to; sets redraw_flag.
void run_progress_screens();
