#include "screen/cursor.h"

namespace {
CursorState cursor;
}

const CursorState& cursor_state() { return cursor; }

void hide_cursor() { cursor.shape = CursorShape::hidden; }

// Underline and block; the scan-line ranges of a PC display have no meaning
// on a terminal, where the shape alone is shown.
void show_cursor(int normal) { cursor.shape = normal ? CursorShape::underline : CursorShape::block; }

void move_cursor(int column, int row) {
    cursor.column = column;
    cursor.row = row;
}
