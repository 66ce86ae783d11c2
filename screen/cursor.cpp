#include "screen/cursor.h"

#include "screen/screen.h"

namespace {
CursorState cursor;
}

// The present step lives here because it shows the cursor with the grid.
void screen_present() { platform().present(screen_cells, cursor); }

void hide_cursor() { cursor.shape = CursorShape::hidden; }

// Underline and block; the scan-line ranges of a PC display have no meaning
// on a terminal, where the shape alone is shown.
void show_cursor(int normal) { cursor.shape = normal ? CursorShape::underline : CursorShape::block; }

void move_cursor(int column, int row) {
    cursor.column = column;
    cursor.row = row;
}
