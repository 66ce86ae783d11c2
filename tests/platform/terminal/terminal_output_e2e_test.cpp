// What the terminal backend sends to terminals of different abilities, in a
// pseudo-terminal read back through a terminal emulator that answers some
// start-up queries as the terminal named would.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "encoding/cp437.h"
#include "platform/terminal/terminal_colours.h"
#include "pty_session.h"

namespace {
using Answers = std::vector<std::pair<std::string, std::string>>;

// Queries the emulator may be told to answer: the version query, the secondary device attributes
// query, and a DCS "+q" capability request whose payload is a hex-encoded capability name.
const std::string version_query = "\x1b[>q";
const std::string device_query = "\x1b[>c";
const std::string colours_query = "\x1bP+q636f6c6f7273\x1b\\";

// Each Answers entry pairs a query with the reply the emulator sends when it sees that query. env
// adds variables to the child's environment.
PtyOptions terminal(const std::string& term, Answers answers = {},
                    std::vector<std::pair<std::string, std::string>> env = {}) {
    PtyOptions o;
    o.term = term;
    o.answers = std::move(answers);
    o.env = std::move(env);
    return o;
}

// In its "cells" mode the driver is taken as ready once the cell at column 4, row 10 shows 'X';
// every cells-mode test waits for this.
bool driver_ready(PtySession& s) { return s.cell(4, 10).glyph == U'X'; }

size_t count(const std::string& haystack, const std::string& needle) {
    size_t n = 0;
    // The search resumes one past each hit, so overlapping matches are counted too.
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

// kill sends SIGTERM, and wait_exit must not return -1. A failed ASSERT here returns only from
// this helper, not from the calling test.
void end_with_sigterm(PtySession& s) {
    kill(s.pid(), SIGTERM);
    ASSERT_NE(s.wait_exit(), -1);
}

// The VGA colour of a PC colour as 0xRRGGBB.
uint32_t vga_rgb(int pc) {
    static constexpr uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // pc must be 0 to 15; there is no range check.
    return vga[pc];
}

void expect_attribute(const ScreenCell& cell, uint8_t attr, ColourDepth depth) {
    // Low nibble is the foreground; bits 4 to 6 are the background, with bit 7 masked off. For
    // 0x1F, fg is 15 and bg is 1.
    int fg = attr & 0x0F, bg = attr >> 4 & 7;
    switch (depth) {
    case ColourDepth::direct:
        EXPECT_EQ(cell.fg_rgb, vga_rgb(fg));
        EXPECT_EQ(cell.bg_rgb, vga_rgb(bg));
        break;
    case ColourDepth::full256:
        EXPECT_EQ(cell.fg, pc_to_xterm256(fg));
        EXPECT_EQ(cell.bg, pc_to_xterm256(bg));
        break;
    // Eight colours with the PC palette: the colour of fg's low three bits, with bright
    // foregrounds shown as bold. 0x1F expects pc_to_ansi(7), bold, on pc_to_ansi(1).
    case ColourDepth::vga_eight:
        EXPECT_EQ(cell.fg, pc_to_ansi(fg & 7));
        EXPECT_EQ(cell.bold, fg >= 8);
        EXPECT_EQ(cell.bg, pc_to_ansi(bg));
        break;
    // Eight colours of unknown palette: readable_pair chooses the pair, and the same split into
    // colour and bold applies.
    default: {
        AnsiPair pair = readable_pair(fg, bg);
        EXPECT_EQ(cell.fg, pair.fg & 7);
        EXPECT_EQ(cell.bold, pair.fg >= 8);
        EXPECT_EQ(cell.bg, pair.bg);
    }
    }
}
}  // namespace

// Without any answer, plain xterm gets eight colours. A version name, device number or
// colour-count reply raises it to 256. VTE's version, kitty's TERM or COLORTERM=truecolor give
// direct colour, and TERM=linux gives the PC palette.
TEST(TerminalOutput, ColoursAsRichAsTheTerminalSaysItCanShow) {
    struct Case {
        const char* what;
        PtyOptions options;
        ColourDepth depth;
    };
    const Case cases[] = {
        {"xterm that does not say what it is", terminal("xterm"), ColourDepth::eight},
        {"xterm naming its version", terminal("xterm", {{version_query, "\x1bP>|XTerm(388)\x1b\\"}}),
         ColourDepth::full256},
        {"xterm by its device number", terminal("xterm", {{device_query, "\x1b[>41;388;0c"}}), ColourDepth::full256},
        {"a terminal reporting 256 colours", terminal("xterm", {{colours_query, "\x1bP1+r636f6c6f7273=323536\x1b\\"}}),
         ColourDepth::full256},
        {"tmux by its version", terminal("screen", {{version_query, "\x1bP>|tmux 3.3a\x1b\\"}}), ColourDepth::full256},
        {"VTE by its version", terminal("xterm-256color", {{version_query, "\x1bP>|VTE(7600)\x1b\\"}}),
         ColourDepth::direct},
        {"kitty by its TERM", terminal("xterm-kitty"), ColourDepth::direct},
        {"the Linux console's TERM, whose palette is the PC's", terminal("linux"), ColourDepth::vga_eight},
        {"COLORTERM=truecolor", terminal("screen", {}, {{"COLORTERM", "truecolor"}}), ColourDepth::direct},
    };
    const uint8_t attrs[] = {0x07, 0x1F, 0x4E, 0x67, 0x70};  // the driver's first sample attributes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession s({TERMINAL_DRIVER, "cells"}, c.options);
        ASSERT_TRUE(s.wait_for([&] { return driver_ready(s); }));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int(attrs[i]));
            // Samples are three columns apart, at columns 1, 4, 7, 10 and 13 of row 10.
            expect_attribute(s.cell(1 + 3 * i, 10), attrs[i], c.depth);
        }
        end_with_sigterm(s);
    }
}

// With the C locale there is no UTF-8. Line drawing must come from the terminal's alternate
// character set, and shapes with no line form fall back to ASCII.
TEST(TerminalOutput, WithoutUtf8LinesComeFromTheAlternateCharacterSet) {
    struct Case {
        const char* term;
        char32_t double_corner, shade;  // 0xC9 ╔ and 0xB1 ▒ as the terminal shows them
    };
    const Case cases[] = {
        {"xterm-256color", U'┌', U'▒'},  // ESC ( 0 and ESC ( B
        {"screen", U'┌', U'▒'},          // shift out and in, G1 readied first
        {"dumb", U'+', U'#'},            // no alternate set: ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PtyOptions o = terminal(c.term);
        o.locale = "C";
        PtySession s({TERMINAL_DRIVER, "cells"}, o);
        ASSERT_TRUE(s.wait_for([&] { return driver_ready(s); }));
        // The driver lays codes out 32 to a row. Code 0xC9 (201) sits at column 1 + 201 % 32 = 10,
        // row 1 + 201 / 32 = 7.
        auto code = [&](int ch) { return s.cell(1 + ch % 32, 1 + ch / 32).glyph; };
        EXPECT_EQ(code(0xC9), c.double_corner);
        // Where the corner falls back to '+', the horizontal line falls back to '-'.
        EXPECT_EQ(code(0xC4), c.double_corner == U'+' ? U'-' : U'─');
        EXPECT_EQ(code(0xB1), c.shade);
        EXPECT_EQ(code(0xDF), static_cast<char32_t>(cp437_ascii_stand_in(0xDF))) << "▀ is in no alternate set";
        EXPECT_EQ(code('A'), U'A') << "letters after line drawing are letters again";
        // Every byte sent must be 7-bit.
        for (unsigned char b : s.wire) ASSERT_LT(b, 0x80);
        std::string why;
        EXPECT_TRUE(wire_is_clean(s.wire, why, true)) << why;
        end_with_sigterm(s);
    }
}

TEST(TerminalOutput, CursorShapesWhereTheTerminalTakesThemAndTheUsersStyleBack) {
    struct Case {
        const char* what;
        PtyOptions options;
        bool shapes;
    };
    const Case cases[] = {
        {"kitty by its TERM", terminal("xterm-kitty"), true},
        {"rxvt-unicode, whose entry lacks Ss", terminal("rxvt-unicode-256color"), true},
        {"xterm naming its version", terminal("xterm", {{version_query, "\x1bP>|XTerm(388)\x1b\\"}}), true},
        {"xterm's entry with Ss", terminal("xterm"), true},
        {"screen, without Ss, not answering", terminal("screen"), false},
        {"vt100", terminal("vt100"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession s({TERMINAL_DRIVER, "cursor"}, c.options);
        // In "cursor" mode the driver shows "cursor" on row 1. It is then given 'b' and, after a
        // pause, Esc, which ends it.
        ASSERT_TRUE(s.wait_for_text(1, "cursor"));
        s.pump(50);
        s.send("b");
        s.pump(100);
        s.send("\x1b");
        ASSERT_NE(s.wait_exit(), -1);
        // Underline and block shape sequences appear only where the case expects shapes.
        // rxvt-unicode and xterm's entry are expected to get shapes, while screen without answers
        // and vt100 are not.
        EXPECT_EQ(s.wire.find("\x1b[4 q") != std::string::npos, c.shapes) << "underline";
        EXPECT_EQ(s.wire.find("\x1b[2 q") != std::string::npos, c.shapes) << "block";
        // rfind takes the last reset, which must come after the last underline so the user's style
        // is what remains.
        size_t reset = s.wire.rfind("\x1b[0 q");
        EXPECT_EQ(reset != std::string::npos, c.shapes) << "the user's style back at exit";
        if (c.shapes) {
            EXPECT_GT(reset, s.wire.rfind("\x1b[4 q")) << "after the last shape";
        }
    }
}

// The cells mode never changes the cursor shape, so no shape sequence is sent, not even a reset at
// exit.
TEST(TerminalOutput, CursorStyleLeftAloneWhenTheShapeNeverChanged) {
    PtySession s({TERMINAL_DRIVER, "cells"}, terminal("xterm-kitty"));
    ASSERT_TRUE(s.wait_for([&] { return driver_ready(s); }));
    end_with_sigterm(s);
    for (const char* shape : {"\x1b[0 q", "\x1b[2 q", "\x1b[4 q"}) EXPECT_EQ(s.wire.find(shape), std::string::npos);
}

TEST(TerminalOutput, SynchronizedOutputOnlyWhereTheTerminalConfirmedIt) {
    for (bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "not confirmed");
        PtyOptions o;
        o.synchronized_output = confirmed;
        // The main program itself runs here, and the test waits until row 6 shows "Main Menu".
        PtySession s({LORIVANE_BINARY, "NT"}, o);
        ASSERT_TRUE(s.wait_for([&] { return s.row_text(6).find("Main Menu") != std::string::npos; }));
        // Frames are counted from just past the first "\x1b[c" in the wire, so start-up queries
        // are left out of the counts.
        size_t frames_from = s.wire.find("\x1b[c") + 3;  // past the start-up queries
        end_with_sigterm(s);
        std::string after_queries = s.wire.substr(frames_from);
        EXPECT_EQ(count(after_queries, "\x1b[?2026h") > 0, confirmed);
        // When confirmed, each frame's begin marker has its end, and one extra end goes out at
        // exit.
        EXPECT_EQ(count(after_queries, "\x1b[?2026l"), count(after_queries, "\x1b[?2026h") + (confirmed ? 1 : 0))
            << "one end per frame, and one at exit";
    }
}

// A 100 x 31 terminal leaves (100 - 80) / 2 = 10 columns and (31 - 25) / 2 = 3 rows on each side.
// So grid cell (4, 10) is found at (14, 13).
TEST(TerminalOutput, LargerTerminalShowsTheGridCentredOnBlack) {
    PtyOptions o;
    o.rows = 31;
    o.columns = 100;
    PtySession s({TERMINAL_DRIVER, "cells"}, o);
    // 10 columns and 3 rows of margin on each side.
    ASSERT_TRUE(s.wait_for([&] { return s.cell(14, 13).glyph == U'X'; }));
    EXPECT_EQ(s.cell(12, 4).glyph, U'☺') << "code 1 at column 2, row 1 of the grid";
    // Samples include the corners and cells at and beyond the grid's edges; each must be blank on
    // pc_to_xterm256(0).
    for (auto [column, row] : {std::pair{1, 1}, {100, 31}, {11, 4}, {91, 28}, {50, 3}, {50, 29}}) {
        ScreenCell margin = s.cell(column, row);
        EXPECT_EQ(margin.glyph, U' ') << column << "," << row;
        EXPECT_EQ(margin.bg, pc_to_xterm256(0)) << column << "," << row;
    }
    // At 80 x 25 the grid fills the terminal. At 84 x 27 it shifts by 2 columns and 1 row, putting
    // code 1 at (4, 2).
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_for([&] { return s.cell(2, 1).glyph == U'☺'; })) << "repainted at the corner";
    s.resize(27, 84);
    ASSERT_TRUE(s.wait_for([&] { return s.cell(4, 2).glyph == U'☺'; })) << "and in the middle again";
    end_with_sigterm(s);
}

TEST(TerminalOutput, WithoutAToneDeviceOnlyAWrongAnswerRingsTheBell) {
    // SSH_CONNECTION is set in the child's environment. The driver's "tone" mode reports the
    // number of tones played on row 20 as "tones=N".
    PtySession s({TERMINAL_DRIVER, "tone"},
                 terminal("xterm-256color", {}, {{"SSH_CONNECTION", "10.0.0.1 22 10.0.0.2 22"}}));
    ASSERT_TRUE(s.wait_for_text(1, "tones"));
    s.pump(50);
    s.send("r");
    ASSERT_TRUE(s.wait_for_text(20, "tones=1"));
    // After 'r', the count of bell bytes in the wire must still be zero.
    EXPECT_EQ(count(s.wire, "\a"), 0u) << "a right answer is silent";
    s.pump(50);
    s.send("w");
    ASSERT_TRUE(s.wait_for_text(20, "tones=2"));
    EXPECT_EQ(count(s.wire, "\a"), 1u) << "a wrong one rings once";
    s.send("\x1b");
    EXPECT_NE(s.wait_exit(), -1);
}

TEST(TerminalOutput, TerminalThatNeverAnswersAndAnswersArrivingLate) {
    PtyOptions o;
    // silent makes the emulator answer no query, so start-up has to proceed without replies.
    o.silent = true;
    PtySession s({TERMINAL_DRIVER, "cells"}, o);
    ASSERT_TRUE(s.wait_for([&] { return driver_ready(s); })) << "started without answers";
    // The answers come after the start-up gave up on them, then a key.
    s.send("\x1bP>|XTerm(388)\x1b\\\x1b[>41;388;0c\x1b[?2026;2$y\x1b[?1;2c");
    s.send("q");
    // "scan=10 char=71" is the hex form of 'q' (scan 0x10, char 0x71); exactly one key must be
    // counted, so none of the late replies became keys.
    EXPECT_TRUE(s.wait_for_text(20, "keys=1 scan=10 char=71 shift=0")) << s.row_text(20);
    end_with_sigterm(s);
}

// A late answer split across reads waits for its end; one that never ends is
// dropped whole at 4 KiB. Neither becomes keys.
TEST(TerminalOutput, LateAnswersInPiecesNeverBecomeKeys) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;  // sent 50 ms apart
    };
    const Case cases[] = {
        {"version name", {"\x1bP>|XTe", "rm(390)\x1b\\"}},
        {"device attributes", {"\x1b[?1;", "2c"}},
        {"unterminated, 4 KiB", {"\x1bP>|" + std::string(2000, 'x'), std::string(2092, 'y')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyOptions o;
        o.silent = true;
        PtySession s({TERMINAL_DRIVER, "cells"}, o);
        ASSERT_TRUE(s.wait_for([&] { return driver_ready(s); }));
        for (const std::string& piece : c.pieces) {
            s.send(piece);
            usleep(50'000);  // the program reads each piece alone
        }
        s.send("q");
        EXPECT_TRUE(s.wait_for_text(20, "keys=1 scan=10 char=71 shift=0")) << s.row_text(20);
        end_with_sigterm(s);
    }
}
