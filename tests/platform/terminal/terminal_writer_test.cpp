/*
 * render_frame compares the 80 x 25 cell grid with TerminalScreen's record of what the terminal
 * shows and appends only the bytes needed to bring it up to date. The fixture keeps screen, cells,
 * cursor and options across frame() calls, so a test's first frame paints everything and later
 * frames write only differences. WriterOptions choose the glyph set, synchronized-output wrapping,
 * cursor shape strings, alternate-set switches, terminal size and background erase. invalidate
 * makes the next frame repaint everything.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/terminal/terminal_writer.h"
#include "pty_session.h"

namespace {
class TerminalWriter : public ::testing::Test {
protected:
    CellGrid cells;
    TerminalScreen screen;
    WriterOptions options;
    CursorState cursor;

    void SetUp() override {
        // Every cell starts as a space on 0x07, so the first frame writes exactly grid_rows *
        // grid_columns spaces.
        for (auto& row : cells)
            for (Cell& c : row) c = {' ', 0x07};
    }
    std::string frame(bool blink_on = true) {
        std::string out;
        render_frame(screen, cells, cursor, blink_on, options, out);
        return out;
    }
};
}  // namespace

TEST_F(TerminalWriter, FirstFrameClearsAndWritesEveryCellOnce) {
    std::string out = frame();
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    // 25 rows of 80 spaces, each row after its own cursor move.
    EXPECT_EQ(std::count(out.begin(), out.end(), ' '), grid_rows * grid_columns);
    EXPECT_NE(out.find("\x1b[25;1H"), std::string::npos);
    EXPECT_EQ(frame(), "") << "an unchanged grid writes nothing";
}

TEST_F(TerminalWriter, OnlyChangedCellsAreWritten) {
    frame();
    cells[4][9] = {'x', 0x07};
    // Cell [4][9] is zero-based; the cursor move is one-based: row 5, column 10.
    EXPECT_EQ(frame(), "\x1b[5;10Hx");
    // Two changes close together go out as one run; far apart as two.
    cells[4][9] = {'a', 0x07};
    cells[4][12] = {'b', 0x07};
    cells[4][40] = {'c', 0x1F};
    // 'a' at column 9 and 'b' at column 12 go out as one run, with the two unchanged spaces
    // between rewritten. 'c' at column 40 is far enough for a new cursor move, and its 0x1F
    // attribute adds a colour change.
    EXPECT_EQ(frame(), "\x1b[5;10Ha  b\x1b[5;41H\x1b[38;5;231;48;5;19mc");
}

TEST_F(TerminalWriter, SynchronizedOutputWrapsEachFrame) {
    options.synchronized = true;
    frame();
    cells[0][0] = {0xC9, 0x07};
    // Begin and end markers surround the frame's bytes, and 0xC9 goes out as the UTF-8 bytes of ╔.
    EXPECT_EQ(frame(), "\x1b[?2026h\x1b[1;1H\xe2\x95\x94\x1b[?2026l");
    EXPECT_EQ(frame(), "") << "no empty frames";
}

TEST_F(TerminalWriter, EveryByteOfTheGridGoesOutAsAGlyph) {
    // All 256 codes fill the grid 80 to a row, so rows 0 to 3 hold them.
    for (int i = 0; i < 256; ++i) cells[i / 80][i % 80] = {static_cast<uint8_t>(i), 0x07};
    std::string out = frame();
    std::string why;
    EXPECT_TRUE(wire_is_clean(out, why)) << why;
    EXPECT_NE(out.find("\xe2\x98\xba"), std::string::npos) << "0x01 as ☺";
    EXPECT_NE(out.find("\xe2\x86\x90"), std::string::npos) << "0x1B as ←";
}

TEST_F(TerminalWriter, WithoutUtf8OnlyAsciiStandInsGoOut) {
    GlyphSet ascii = ascii_glyphs("");
    options.glyphs = &ascii;
    for (int i = 0; i < 256; ++i) cells[i / 80][i % 80] = {static_cast<uint8_t>(i), 0x07};
    std::string out = frame();
    // Only ESC and printable ASCII may appear.
    for (char c : out) EXPECT_TRUE(c == 0x1B || (c >= 0x20 && c < 0x7F)) << int(static_cast<uint8_t>(c));
}

TEST_F(TerminalWriter, BlinkingCharactersDisappearInTheOffPhase) {
    cells[0][0] = {'!', 0xF4};
    frame(true);
    // Bit 7 of 0xF4 makes the cell blink. In the off phase it is written as a space in the same
    // colours, and in the on phase the '!' comes back. visible_cell clears that bit, so 0xF4
    // becomes 0x74.
    EXPECT_EQ(frame(false), "\x1b[1;1H\x1b[38;5;124;48;5;248m ");
    EXPECT_EQ(frame(true), "\x1b[1;1H!");
    EXPECT_EQ(visible_cell({'!', 0xF4}, true, ColourDepth::full256), (Cell{'!', 0x74}));
    EXPECT_EQ(visible_cell({'!', 0x00}, true, ColourDepth::none), (Cell{' ', 0x00}));
}

TEST_F(TerminalWriter, CursorIsMovedShownShapedAndHidden) {
    options.underline_cursor = "<u>";
    options.block_cursor = "<b>";
    frame();
    cursor = {CursorShape::underline, 10, 3};
    // A first visible cursor gets a move, its shape string and the show sequence. Later, moving
    // sends only the move, a new shape only its string, and hiding only the hide sequence.
    EXPECT_EQ(frame(), "\x1b[3;10H<u>\x1b[?25h");
    cursor.column = 11;
    EXPECT_EQ(frame(), "\x1b[3;11H");
    cursor.shape = CursorShape::block;
    EXPECT_EQ(frame(), "<b>");
    cursor.shape = CursorShape::hidden;
    EXPECT_EQ(frame(), "\x1b[?25l");
}

TEST_F(TerminalWriter, InvalidatedScreenIsRepaintedWhole) {
    frame();
    invalidate(screen);
    std::string out = frame();
    EXPECT_EQ(std::count(out.begin(), out.end(), ' '), grid_rows * grid_columns);
}

TEST_F(TerminalWriter, AlternateCharacterSetOnlyAroundItsGlyphsAndOffAtTheEnd) {
    GlyphSet set = ascii_glyphs("qqxxll");
    options.glyphs = &set;
    options.enter_acs = "<on>";
    options.exit_acs = "<off>";
    frame();
    cells[0][0] = {0xC9, 0x07};
    cells[0][1] = {0xCD, 0x07};
    cells[0][2] = {'A', 0x07};
    cells[0][3] = {0xCD, 0x07};
    // The set is switched on before each run of line glyphs and off before plain letters and at
    // the end of the frame.
    EXPECT_EQ(frame(), "\x1b[1;1H<on>lq<off>A<on>q<off>");
}

// 83 - 80 = 3 spare columns split into one on the left and two on the right, and 27 - 25 = 2 rows
// into one above and one below. So zero-based cell [r][c] lands at terminal row r + 2, column c +
// 2.
TEST_F(TerminalWriter, LargerTerminalGridInTheMiddleOnBlack) {
    options.terminal_rows = 27;
    options.terminal_columns = 83;  // one column more on the right
    cursor = {CursorShape::underline, 1, 1};
    std::string out = frame();
    EXPECT_NE(out.find("\x1b[38;5;16;48;5;16m\x1b[1;1H" + std::string(83, ' ')), std::string::npos) << "top margin";
    EXPECT_NE(out.find("\x1b[27;1H" + std::string(83, ' ')), std::string::npos) << "bottom margin";
    EXPECT_NE(out.find("\x1b[2;1H "), std::string::npos) << "left margin";
    EXPECT_NE(out.find("\x1b[2;82H  "), std::string::npos) << "right margin";
    EXPECT_NE(out.find("\x1b[2;2H"), std::string::npos) << "the grid's first row";
    EXPECT_EQ(std::count(out.begin(), out.end(), ' '), 27 * 83);
    cells[24][79] = {'z', 0x07};
    // After writing cells[24][79] at (26, 81), the cursor is moved back to its offset place (2,
    // 2).
    EXPECT_EQ(frame(), "\x1b[26;81Hz\x1b[2;2H") << "cells and cursor moved with the grid";
}

TEST_F(TerminalWriter, ShapeRecordedWhenSentAndSentAgainAfterInvalidate) {
    options.underline_cursor = "<u>";
    frame();
    // shape_changed stays false until a shape string has actually been sent.
    EXPECT_FALSE(screen.shape_changed);
    cursor = {CursorShape::underline, 1, 1};
    EXPECT_EQ(frame(), "\x1b[1;1H<u>\x1b[?25h");
    EXPECT_TRUE(screen.shape_changed);
    invalidate(screen);  // e.g. back from a suspend, where the user's style was restored
    EXPECT_NE(frame().find("<u>"), std::string::npos);
}

// A window that reports a huge size (TIOCSWINSZ 65535 x 65535 is allowed):
// the margins are painted within the first 1000 x 1000 cells, and a
// terminal with background-colour erase gets one erase for them.
TEST_F(TerminalWriter, HugeTerminalMarginsStayBounded) {
    struct Case {
        int side;
        bool background_erase;
        size_t most_bytes;
    };
    const Case cases[] = {
        {5000, false, largest_terminal_side * largest_terminal_side + 100'000},
        {5000, true, 100'000},
        {1000, true, 100'000},
    };
    // Per the comment above, margins stay within the first 1000 x 1000 cells. The grid's first
    // cell is then at row (1000 - 25) / 2 + 1 = 488, column (1000 - 80) / 2 + 1 = 461. Without
    // background erase, the output is bounded by largest_terminal_side squared plus 100'000 bytes.
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " x " << c.side << (c.background_erase ? " bce" : ""));
        // A fresh TerminalScreen makes each case's frame a first frame.
        screen = TerminalScreen{};
        options.terminal_rows = options.terminal_columns = c.side;
        options.background_erase = c.background_erase;
        std::string out = frame();
        EXPECT_LE(out.size(), c.most_bytes);
        if (c.background_erase) {
            EXPECT_NE(out.find("48;5;16m\x1b[H\x1b[2J"), std::string::npos) << "erased in black";
        }
        // Centred within the used part of the terminal.
        EXPECT_NE(out.find("\x1b[488;461H"), std::string::npos);
    }
}
