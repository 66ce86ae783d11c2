#pragma once
// The progress screens, one per exercise, reached from the main menu when
// the journal is on: ← and → (or PgUp and PgDn) turn the page, Esc goes back.

#include "progress/progress_pages.h"

// Draws a page framed on the exercise backdrop, with its number of `count`
// on the status line.
void draw_progress_screen(const ProgressPage& page, int number, int count);

// Reads the journal and shows its pages until Esc; sets redraw_flag.
void run_progress_screens();
