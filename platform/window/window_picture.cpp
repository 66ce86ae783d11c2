/*
 * Keeps a copy of the last grid and cursor and redraws the pixels only when that copy changed,
 * mark_stale was called, or the blink phase moved. take fills the copy, blink_moved lets the
 * caller ask cheaply whether a frame is due, and redraw does the drawing.
 */
#include "platform/window/window_picture.h"

#include <algorithm>
#include <cstring>

bool WindowPicture::take(const CellGrid& new_cells, const CursorState& new_cursor) {
    if (held && new_cursor == cursor && std::memcmp(new_cells, cells, sizeof cells) == 0) return false;
    std::memcpy(cells, new_cells, sizeof cells);
    cursor = new_cursor;
    held = true;
    stale = true;
    // Attribute bit 0x80 marks a blinking cell; with none held, only the cursor's phase can make
    // blink_moved true.
    has_blink = std::any_of(&cells[0][0], &cells[0][0] + grid_rows * grid_columns,
                            [](const Cell& c) { return (c.attr & 0x80) != 0; });
    return true;
}

bool WindowPicture::blink_moved(uint64_t now_us) const {
    BlinkPhase now = blink_phase(now_us);
    bool cursor_shows = cursor.shape != CursorShape::hidden;
    return (has_blink && now.text_on != drawn_phase.text_on) || (cursor_shows && now.cursor_on != drawn_phase.cursor_on);
}

bool WindowPicture::redraw(uint64_t now_us) {
    BlinkPhase phase = blink_phase(now_us);
    if (!stale && phase == drawn_phase) return false;
    drawn_phase = phase;
    render_grid(cells, cursor, drawn_phase, picture.data());
    stale = false;
    return true;
}
