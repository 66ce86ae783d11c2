#pragma once
// The text cursor: hidden for the whole run except in the line input field.

#include "platform/platform.h"

void hide_cursor();
void show_cursor(int normal);  // 1: underline, 0: full block
void move_cursor(int column, int row);

// Where and how the cursor shows, for presenting it with the grid.
const CursorState& cursor_state();
