#pragma once
// Turns the grid into terminal output: only the cells that changed since the
// last frame, each as the glyph of its code-page-437 character, in one buffer
// that leaves in a single write.

#include <string>

#include "platform/platform.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_writer_glyphs.h"

struct WriterOptions {
    ColourDepth depth = ColourDepth::full256;
    const GlyphSet* glyphs = &default_glyphs();
    std::string enter_acs;  // the alternate character set on and off, for glyphs marked so
    std::string exit_acs;
    bool synchronized = false;     // wrap each frame in synchronized-update mode 2026
    std::string underline_cursor;  // sequences that set the cursor's shape (may be empty)
    std::string block_cursor;
    // The terminal's size; a larger terminal shows the grid in its middle,
    // the margins black.
    int terminal_rows = grid_rows;
    int terminal_columns = grid_columns;
    // The terminal fills what it erases with the current background colour
    // (terminfo's bce): a black margin is one erase, not rows of spaces.
    bool background_erase = false;
};

// The grid is centred within at most this many rows and columns of the
// terminal, and the margins painted no further: a window reported as
// 65535 x 65535 must not cost a frame of gigabytes.
constexpr int largest_terminal_side = 1000;

// What the terminal shows, as far as the writer knows.
struct TerminalScreen {
    Cell shown[grid_rows][grid_columns];
    bool valid = false;  // false: the next frame repaints everything
    SgrState sgr;
    CursorState cursor;          // shape hidden until shown
    bool shape_changed = false;  // a cursor shape was ever sent
    bool shape_known = false;    // the shape shown is the one last sent
    bool in_acs = false;         // the alternate character set is on
};

// Forgets what the terminal shows: the next frame repaints every cell.
void invalidate(TerminalScreen& screen);

// The cell as the terminal must show it: the blink bit resolved by the blink
// phase (a blinking character disappears in the off phase), and cells the
// monochrome display cannot show as blanks.
Cell visible_cell(Cell cell, bool blink_on, ColourDepth depth);

// Appends the bytes that bring the terminal from `screen` to `cells` and
// `cursor`, and records the result in `screen`. Appends nothing when nothing
// changed.
void render_frame(TerminalScreen& screen, const CellGrid& cells, const CursorState& cursor, bool blink_on,
                  const WriterOptions& options, std::string& out);
