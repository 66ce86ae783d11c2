#include "platform/terminal/terminal_writer.h"

#include <algorithm>

namespace {
// Unchanged cells shorter than a cursor move are rewritten instead of skipped.
constexpr int skip_threshold = 4;

// Where the grid's top-left cell sits on the terminal, 0-based.
struct Origin {
    int row, column;
};

// The part of the terminal the grid and its margins take.
struct Extent {
    int rows, columns;
};

Extent used_extent(const WriterOptions& options) {
    return {std::min(options.terminal_rows, largest_terminal_side),
            std::min(options.terminal_columns, largest_terminal_side)};
}

Origin grid_origin(const WriterOptions& options) {
    Extent e = used_extent(options);
    return {std::max(0, (e.rows - grid_rows) / 2), std::max(0, (e.columns - grid_columns) / 2)};
}

bool has_margins(const WriterOptions& options) {
    return options.terminal_rows > grid_rows || options.terminal_columns > grid_columns;
}

void move_to(std::string& out, int row, int column) {
    out += "\x1b[";
    out += std::to_string(row);
    out += ';';
    out += std::to_string(column);
    out += 'H';
}

void append_glyph(std::string& out, uint8_t ch, TerminalScreen& screen, const WriterOptions& options) {
    bool alternate = options.glyphs->alternate[ch];
    if (alternate != screen.in_acs) {
        out += alternate ? options.enter_acs : options.exit_acs;
        screen.in_acs = alternate;
    }
    out += options.glyphs->bytes[ch];
}

void append_blanks(std::string& out, int row, int column, int count) {
    if (count <= 0) return;
    move_to(out, row, column);
    out.append(static_cast<size_t>(count), ' ');
}

// The part of a larger terminal around the grid, in black. Spaces where
// the terminal lacks background-colour erase, since an erase would clear it
// in its default colour there.
void paint_margins(TerminalScreen& screen, const WriterOptions& options, std::string& out) {
    Origin o = grid_origin(options);
    Extent e = used_extent(options);
    append_attribute(out, 0x00, options.depth, screen.sgr);
    int right = o.column + grid_columns;
    for (int r = 0; r < e.rows; ++r) {
        if (r < o.row || r >= o.row + grid_rows) {
            append_blanks(out, r + 1, 1, e.columns);
        } else {
            append_blanks(out, r + 1, 1, o.column);
            append_blanks(out, r + 1, right + 1, e.columns - right);
        }
    }
}

// Clears the terminal: in black around the grid, where there are margins.
void clear_terminal(TerminalScreen& screen, const WriterOptions& options, std::string& out) {
    out += "\x1b[0m";
    screen.sgr = SgrState{};
    if (!has_margins(options)) {
        out += "\x1b[H\x1b[2J";
    } else if (options.background_erase) {
        append_attribute(out, 0x00, options.depth, screen.sgr);
        out += "\x1b[H\x1b[2J";
    } else {
        out += "\x1b[H\x1b[2J";
        paint_margins(screen, options, out);
    }
}

void render_row(TerminalScreen& screen, const Cell (&next)[grid_columns], int row, const WriterOptions& options,
                Origin origin, std::string& out) {
    Cell(&shown)[grid_columns] = screen.shown[row];
    int c = 0;
    while (c < grid_columns) {
        if (screen.valid && shown[c] == next[c]) {
            ++c;
            continue;
        }
        move_to(out, origin.row + row + 1, origin.column + c + 1);
        // The run ends at the last changed cell before a long unchanged gap.
        int end = c;
        for (int i = c; i < grid_columns; ++i) {
            if (!screen.valid || !(shown[i] == next[i])) {
                end = i;
            } else if (i - end > skip_threshold) {
                break;
            }
        }
        for (int i = c; i <= end; ++i) {
            append_attribute(out, next[i].attr, options.depth, screen.sgr);
            append_glyph(out, next[i].ch, screen, options);
            shown[i] = next[i];
        }
        c = end + 1;
    }
}

void render_cursor(TerminalScreen& screen, const CursorState& cursor, const WriterOptions& options, Origin origin,
                   bool cells_written, std::string& out) {
    CursorState& was = screen.cursor;
    if (cursor.shape == CursorShape::hidden) {
        if (was.shape != CursorShape::hidden) out += "\x1b[?25l";
        was = cursor;
        return;
    }
    if (cells_written || cursor.column != was.column || cursor.row != was.row || was.shape == CursorShape::hidden)
        move_to(out, origin.row + cursor.row, origin.column + cursor.column);
    if (cursor.shape != was.shape || !screen.shape_known) {
        const std::string& shape = cursor.shape == CursorShape::block ? options.block_cursor : options.underline_cursor;
        out += shape;
        if (!shape.empty()) screen.shape_changed = true;
        screen.shape_known = true;
    }
    if (was.shape == CursorShape::hidden) out += "\x1b[?25h";
    was = cursor;
}
}  // namespace

void invalidate(TerminalScreen& screen) {
    screen.valid = false;
    // Unknown cursor: a hidden one is hidden again, a shown one moved there.
    screen.cursor = CursorState{CursorShape::underline, -1, -1};
    screen.shape_known = false;  // the terminal may have been used meanwhile
}

Cell visible_cell(Cell cell, bool blink_on, ColourDepth depth) {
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
    Origin origin = grid_origin(options);
    if (!screen.valid) clear_terminal(screen, options, frame);
    Cell row[grid_columns];
    for (int r = 0; r < grid_rows; ++r) {
        for (int c = 0; c < grid_columns; ++c) row[c] = visible_cell(cells[r][c], blink_on, options.depth);
        render_row(screen, row, r, options, origin, frame);
    }
    if (screen.in_acs) {
        frame += options.exit_acs;  // the terminal's own state is left as found
        screen.in_acs = false;
    }
    bool cells_written = !frame.empty();
    screen.valid = true;
    render_cursor(screen, cursor, options, origin, cells_written, frame);
    if (frame.empty()) return;
    if (options.synchronized) out += "\x1b[?2026h";
    out += frame;
    if (options.synchronized) out += "\x1b[?2026l";
}
