/*
 * Turns a grid of cells and a cursor into escape sequences, sending only what differs from what
 * `screen` remembers the terminal shows. render_frame makes each cell as it should look now,
 * render_row writes the changed runs and records them in `screen.shown`, then render_cursor moves,
 * reshapes, hides or shows the cursor. Everything is built in a local string and appended to `out`
 * only when non-empty. After invalidate, the next frame clears the screen, resets `screen.sgr` and
 * rewrites every cell.
 */
#include "platform/terminal_writer.h"

#include "platform/cp437.h"

namespace {
// Unchanged cells shorter than a cursor move are rewritten instead of skipped.
constexpr int skip_threshold = 4;

void move_to(std::string& out, int row, int column) {
    out += "\x1b[";
    out += std::to_string(row);
    out += ';';
    out += std::to_string(column);
    out += 'H';
}

void append_glyph(std::string& out, uint8_t ch, bool utf8) {
    if (utf8)
        append_utf8(out, cp437_to_unicode(ch));
    else
        out += cp437_ascii_stand_in(ch);
}

void render_row(TerminalScreen& screen, const Cell (&next)[grid_columns], int row, const WriterOptions& options,
                std::string& out) {
    Cell(&shown)[grid_columns] = screen.shown[row];
    int c = 0;
    while (c < grid_columns) {
        if (screen.valid && shown[c] == next[c]) {
            ++c;
            continue;
        }
        move_to(out, row + 1, c + 1);
        // The run ends at the last changed cell before a long unchanged gap.
        int end = c;
        // A gap of up to skip_threshold unchanged cells is rewritten rather than skipped. With
        // changes at 3 and 8, the gap 4..7 is rewritten, so the run is 3..8. With changes at 3 and
        // 9, the loop breaks at i=8 (8-3 > 4), so the run is 3..3.
        for (int i = c; i < grid_columns; ++i) {
            if (!screen.valid || !(shown[i] == next[i])) {
                end = i;
            } else if (i - end > skip_threshold) {
                break;
            }
        }
        for (int i = c; i <= end; ++i) {
            append_attribute(out, next[i].attr, options.depth, screen.sgr);
            append_glyph(out, next[i].ch, options.utf8);
            shown[i] = next[i];
        }
        c = end + 1;
    }
}

void render_cursor(TerminalScreen& screen, const CursorState& cursor, const WriterOptions& options,
                   bool cells_written, std::string& out) {
    CursorState& was = screen.cursor;
    if (cursor.shape == CursorShape::hidden) {
        if (was.shape != CursorShape::hidden) out += "\x1b[?25l";
        was = cursor;
        return;
    }
    // Writing cells leaves the terminal's cursor after the last run, so any cell output forces a
    // move back to the wanted position.
    if (cells_written || cursor.column != was.column || cursor.row != was.row || was.shape == CursorShape::hidden)
        move_to(out, cursor.row, cursor.column);
    if (cursor.shape != was.shape)
        out += cursor.shape == CursorShape::block ? options.block_cursor : options.underline_cursor;
    if (was.shape == CursorShape::hidden) out += "\x1b[?25h";
    was = cursor;
}
}  // namespace

void invalidate(TerminalScreen& screen) {
    screen.valid = false;
    // Unknown cursor: a hidden one is hidden again, a shown one moved there.
    screen.cursor = CursorState{CursorShape::underline, -1, -1};
}

Cell visible_cell(Cell cell, bool blink_on, ColourDepth depth) {
    // Bit 0x80 blinks: it is cleared from the attribute, and in the off phase the glyph becomes a
    // space.
    if (cell.attr & 0x80) {
        cell.attr &= 0x7F;
        if (!blink_on) cell.ch = ' ';
    }
    if (depth == ColourDepth::none && (cell.attr & 0x77) == 0) cell.ch = ' ';
    return cell;
}

void render_frame(TerminalScreen& screen, const CellGrid& cells, const CursorState& cursor, bool blink_on,
                  const WriterOptions& options, std::string& out) {
    std::string frame;
    if (!screen.valid) {
        frame += "\x1b[0m\x1b[H\x1b[2J";
        screen.sgr = SgrState{};
    }
    Cell row[grid_columns];
    for (int r = 0; r < grid_rows; ++r) {
        for (int c = 0; c < grid_columns; ++c) row[c] = visible_cell(cells[r][c], blink_on, options.depth);
        render_row(screen, row, r, options, frame);
    }
    // Taken before the cursor is rendered, so it also counts the clear sequence added after
    // invalidate.
    bool cells_written = !frame.empty();
    screen.valid = true;
    render_cursor(screen, cursor, options, cells_written, frame);
    if (frame.empty()) return;
    if (options.synchronized) out += "\x1b[?2026h";
    out += frame;
    if (options.synchronized) out += "\x1b[?2026l";
}
