// The real program and the test driver in a pseudo-terminal of 80 x 25,
// read back through a terminal emulator.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "encoding/cp437.h"
#include "platform/terminal/terminal_colours.h"
#include "pty_session.h"
#include "support/test_support.h"

namespace {
std::string utf8(char32_t cp) {
    std::string s;
    append_utf8(s, cp);
    return s;
}

// wire_is_clean fills why with the reason when the bytes the program wrote fail its check, and the
// reason becomes the failure message.
void expect_clean_wire(const PtySession& session) {
    std::string why;
    EXPECT_TRUE(wire_is_clean(session.wire, why)) << why;
}

// What a terminal must look like after the program: modes as before, the
// cursor shown, the normal screen back.
void expect_terminal_restored(const PtySession& session) {
    // The local, input and output flags and VMIN must all match what the session saw before the
    // program started.
    termios now = session.modes();
    EXPECT_EQ(now.c_lflag, session.initial_modes.c_lflag) << "echo and line editing";
    EXPECT_EQ(now.c_iflag, session.initial_modes.c_iflag);
    EXPECT_EQ(now.c_oflag, session.initial_modes.c_oflag);
    EXPECT_EQ(now.c_cc[VMIN], session.initial_modes.c_cc[VMIN]);
    EXPECT_TRUE(session.cursor_visible());
    EXPECT_FALSE(session.alternate_screen());
    expect_clean_wire(session);
}

// Starts from default PtyOptions and lets the lambda change only the fields a test needs, such as
// term, env, locale or job_control.
template <class Change>
PtyOptions options_with(Change change) {
    PtyOptions options;
    change(options);
    return options;
}

// Dialogs discard keys typed before they ask: give one time to ask.
void settle(PtySession& s) { s.pump(100); }

// The main menu's title is drawn on row 6 of the grid.
bool menu_shown(PtySession& s) { return s.row_text(6).find("Main Menu") != std::string::npos; }

// Builds the same text, with the same format, that the driver's echo_keys writes on row 20, so a
// test can wait for the exact echo of its n-th key.
std::string key_line(int count, int scan, int ch, int shift) {
    char line[64];
    std::snprintf(line, sizeof line, "keys=%d scan=%02X char=%02X shift=%d", count, scan, ch, shift);
    return line;
}
}  // namespace

TEST(TerminalEndToEnd, MainMenuWhereItBelongsAndEscYesLeavesTheTerminalAsBefore) {
    PtySession s({LORIVANE_BINARY, "NT"});
    ASSERT_TRUE(s.wait_for([&] { return menu_shown(s); })) << s.row_text(6);
    // Box at column 28, row 6, 25 x 14, with the title at column 35.
    EXPECT_EQ(s.cell(28, 6).glyph, U'╔');
    // The box starts at column 28, row 6 and is 25 × 14, so its far corners lie at column 28 + 25
    // − 1 = 52 and row 6 + 14 − 1 = 19.
    EXPECT_EQ(s.cell(52, 6).glyph, U'╗');
    EXPECT_EQ(s.cell(28, 19).glyph, U'╚');
    EXPECT_EQ(s.cell(52, 19).glyph, U'╝');
    std::string title;
    for (int c = 35; c < 35 + 11; ++c) title += utf8(s.cell(c, 6).glyph);
    EXPECT_EQ(title, " Main Menu ");
    // The ▒ background in 0x67 and the status line on row 25.
    ScreenCell background = s.cell(2, 3);
    EXPECT_EQ(background.glyph, U'▒');
    // Attribute 0x67 splits into foreground 7 on background 6, compared here through the
    // 256-colour mapping.
    EXPECT_EQ(background.fg, pc_to_xterm256(7));
    EXPECT_EQ(background.bg, pc_to_xterm256(6));
    EXPECT_NE(s.row_text(25).find_first_not_of(' '), std::string::npos);

    // Without the pause, the Esc could arrive before the dialog asks and would be discarded.
    settle(s);
    s.send("\x1b");
    ASSERT_TRUE(s.wait_for([&] {
        for (int r = 1; r <= 25; ++r)
            if (s.row_text(r).find("sure") != std::string::npos) return true;
        return false;
    })) << "the quit question";
    settle(s);
    s.send("Y");
    // Answering Y to the quit question must end the program normally with status 0.
    int status = s.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_terminal_restored(s);
}

TEST(TerminalEndToEnd, MonochromeWithNoColorShowsNoColours) {
    PtySession s({LORIVANE_BINARY, "NT"}, options_with([](PtyOptions& o) { o.env = {{"NO_COLOR", "1"}}; }));
    ASSERT_TRUE(s.wait_for([&] { return menu_shown(s); }));
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            ScreenCell cell = s.cell(c, r);
            // A colour of −1 means the terminal's default colour. With NO_COLOR set, no cell may
            // carry any other colour.
            ASSERT_TRUE(cell.fg == -1 && cell.bg == -1) << "column " << c << ", row " << r;
        }
    EXPECT_EQ(s.wire.find("38;5;"), std::string::npos);
}

TEST(TerminalEndToEnd, All256GlyphsAndSampleAttributes) {
    struct Terminal {
        const char* term;
        ColourDepth depth;
    };
    // The test runs once with a 256-colour terminal and once with a terminal that has only eight
    // colours plus bold.
    for (Terminal t : {Terminal{"xterm-256color", ColourDepth::full256}, Terminal{"xterm", ColourDepth::eight}}) {
        SCOPED_TRACE(t.term);
        PtySession s({TERMINAL_DRIVER, "cells"}, options_with([&](PtyOptions& o) { o.term = t.term; }));
        // Column 4 of row 10 holds the first X of the second sample attribute, so its appearance
        // shows the driver has drawn its grid.
        ASSERT_TRUE(s.wait_for([&] { return s.cell(4, 10).glyph == U'X'; }));
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(s.cell(1 + i % 32, 1 + i / 32).glyph, cp437_to_unicode(static_cast<uint8_t>(i))) << "code " << i;
        // These are the driver's first nine sample attributes. 0xF4 is checked separately below,
        // and 0x08 is not checked.
        const uint8_t attrs[] = {0x07, 0x1F, 0x4E, 0x67, 0x70, 0x3B, 0x0C, 0x5D, 0x2A};
        for (int i = 0; i < 9; ++i) {
            ScreenCell cell = s.cell(1 + 3 * i, 10);
            int fg = attrs[i] & 0x0F, bg = attrs[i] >> 4;
            if (t.depth == ColourDepth::full256) {
                EXPECT_EQ(cell.fg, pc_to_xterm256(fg)) << std::hex << int(attrs[i]);
                EXPECT_EQ(cell.bg, pc_to_xterm256(bg)) << std::hex << int(attrs[i]);
            } else {
                // At eight colours the background loses its blink bit, and a foreground of 8 or
                // above shows as its low three bits in bold.
                AnsiPair pair = readable_pair(fg, bg & 7);
                EXPECT_EQ(cell.fg, pair.fg & 7) << std::hex << int(attrs[i]);
                EXPECT_EQ(cell.bold, pair.fg >= 8) << std::hex << int(attrs[i]);
                EXPECT_EQ(cell.bg, pair.bg) << std::hex << int(attrs[i]);
            }
        }
        // 0xF4 blinks: red on light grey, or only the light grey in the off phase.
        ScreenCell blinking = s.cell(1 + 3 * 9, 10);
        EXPECT_TRUE(blinking.glyph == U'X' || blinking.glyph == U' ');
        // With the blink bit masked off, the background of 0xF4 is colour 7 at either depth.
        EXPECT_EQ(blinking.bg, t.depth == ColourDepth::full256 ? pc_to_xterm256(7) : 7);
        expect_clean_wire(s);
    }
}

// A key beyond code page 437 needs the ICU module. A copy of the program
// outside the build tree, with no module installed beside it, ends as with a
// library missing, and the line saying so stays on the restored screen.
TEST(TerminalEndToEnd, ModuleThatCannotBeLoadedEndsWithTheTerminalRestoredAndOneLine) {
    TempDir bin;
    const std::string driver = bin.path() + "/terminal_driver";
    // The copy runs from a fresh temporary directory, where no module sits beside it.
    std::filesystem::copy_file(TERMINAL_DRIVER, driver);
    PtySession s({driver, "cells"});
    ASSERT_TRUE(s.wait_for([&] { return s.cell(4, 10).glyph == U'X'; }));
    settle(s);
    // These two bytes are the UTF-8 encoding of a code point that has no code-page-437 form, so
    // reading the key needs the module.
    s.send("\xC5\x91");  // o with double acute
    int status = s.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    // A status of 127 is the same exit status the program gives when a shared library cannot be
    // loaded.
    EXPECT_EQ(WEXITSTATUS(status), 127);
    termios now = s.modes();
    EXPECT_EQ(now.c_lflag, s.initial_modes.c_lflag) << "echo and line editing";
    EXPECT_EQ(now.c_iflag, s.initial_modes.c_iflag);
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_FALSE(s.alternate_screen());
    std::string shown;
    for (int r = 1; r <= 25; ++r) shown += s.row_text(r);
    EXPECT_NE(shown.find("error while loading shared libraries:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("liblorivane-icu.so"), std::string::npos) << shown;
}

TEST(TerminalEndToEnd, WithoutUtf8LocaleOnlyAsciiReachesTheTerminal) {
    PtySession s({TERMINAL_DRIVER, "cells"}, options_with([](PtyOptions& o) { o.locale = "C"; }));
    ASSERT_TRUE(s.wait_for([&] { return s.cell(4, 10).glyph == U'X'; }));
    // In the C locale every byte the program writes must be 7-bit. Box-drawing characters then
    // come through the terminal's alternate character set.
    for (unsigned char b : s.wire) ASSERT_LT(b, 0x80);
    // 0xC9 (201) lies at column 10, row 7, and must show the alternate set's corner glyph.
    EXPECT_EQ(s.cell(1 + 0xC9 % 32, 1 + 0xC9 / 32).glyph, U'┌') << "from the alternate character set";
    EXPECT_EQ(s.cell(1 + 'A' % 32, 1 + 'A' / 32).glyph, U'A');
}

TEST(TerminalEndToEnd, EveryKeyOfTheKeyTableInTwoTerminalsForms) {
    struct KeyCase {
        const char* name;
        const char* xterm;
        const char* linux_console;
        int scan, ch, shift;
    };
    // Each key has its xterm bytes, its Linux console bytes, and the scan code, character and
    // Shift state that the driver must report for it.
    const KeyCase keys[] = {
        {"Esc", "\x1b", "\x1b", 0x01, 0x1B, 0},
        {"Backspace", "\x7f", "\x08", 0x0E, 0x08, 0},
        {"Tab", "\t", "\t", 0x0F, 0x09, 0},
        {"Shift-Tab", "\x1b[Z", "\x1b[Z", 0x68, 0x00, 0},
        {"Enter", "\r", "\r", 0x1C, 0x0D, 0},
        {"Space", " ", " ", 0x39, 0x20, 0},
        {"F1", "\x1bOP", "\x1b[[A", 0x3B, 0, 0},
        {"Home", "\x1b[H", "\x1b[1~", 0x47, 0, 0},
        {"Up", "\x1b[A", "\x1b[A", 0x48, 0, 0},
        {"Up (application mode)", "\x1bOA", "\x1bOA", 0x48, 0, 0},
        {"PgUp", "\x1b[5~", "\x1b[5~", 0x49, 0, 0},
        {"Left", "\x1b[D", "\x1b[D", 0x4B, 0, 0},
        {"Right", "\x1b[C", "\x1b[C", 0x4D, 0, 0},
        {"End", "\x1b[F", "\x1b[4~", 0x4F, 0, 0},
        {"Down", "\x1b[B", "\x1b[B", 0x50, 0, 0},
        {"PgDn", "\x1b[6~", "\x1b[6~", 0x51, 0, 0},
        {"Ins", "\x1b[2~", "\x1b[2~", 0x52, 0, 0},
        {"Del", "\x1b[3~", "\x1b[3~", 0x53, 0, 0},
        {"y", "y", "y", 0x15, 'y', 0},
        {"Y with Shift", "Y", "Y", 0x15, 'Y', 1},
        {"+", "+", "+", 0x0D, '+', 0},
        {"[", "[", "[", 0x1A, '[', 0},
    };
    struct Terminal {
        const char* term;
        bool linux_forms;
    };
    for (Terminal t : {Terminal{"xterm-256color", false}, Terminal{"linux", true}}) {
        SCOPED_TRACE(t.term);
        PtySession s({TERMINAL_DRIVER, "cells"}, options_with([&](PtyOptions& o) { o.term = t.term; }));
        ASSERT_TRUE(s.wait_for([&] { return s.cell(4, 10).glyph == U'X'; }));
        int count = 0;
        for (const KeyCase& k : keys) {
            // An Alt-key and an unknown sequence before each key are dropped whole.
            s.send("\x1bx\x1b[99~");
            s.send(t.linux_forms ? k.linux_console : k.xterm);
            ++count;
            // Each key is allowed up to 3000 ms to appear in the echo on row 20.
            EXPECT_TRUE(s.wait_for_text(20, key_line(count, k.scan, k.ch, k.shift), 3000))
                << k.name << ": " << s.row_text(20);
        }
        expect_clean_wire(s);
    }
}

TEST(TerminalEndToEnd, SignalsAndCtrlCRestoreTheTerminal) {
    struct Case {
        const char* what;
        int sig;  // 0: Ctrl-C typed
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM},     {"SIGINT", SIGINT},   {"SIGHUP", SIGHUP},   {"Ctrl-C", 0},
        {"SIGQUIT", SIGQUIT},     {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM},
        {"SIGXCPU", SIGXCPU},     {"SIGXFSZ", SIGXFSZ}, {"SIGSYS", SIGSYS},   {"SIGTRAP", SIGTRAP},
        {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF}, {"SIGPIPE", SIGPIPE}, {"SIGPWR", SIGPWR},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        PtySession s({TERMINAL_DRIVER, "cells"});
        ASSERT_TRUE(s.wait_for([&] { return s.cell(4, 10).glyph == U'X'; }));
        // The local flags must differ from the initial ones while the program runs, showing that
        // it switched the terminal out of line mode.
        EXPECT_NE(s.modes().c_lflag, s.initial_modes.c_lflag) << "raw while running";
        if (c.sig)
            kill(s.pid(), c.sig);
        else
            s.send("\x03");
        int status = s.wait_exit();
        ASSERT_TRUE(WIFEXITED(status)) << "ended cleanly, not killed";
        // The driver returns 128 plus the ending signal, and the Ctrl-C case counts as SIGINT.
        EXPECT_EQ(WEXITSTATUS(status), 128 + (c.sig ? c.sig : SIGINT));
        expect_terminal_restored(s);
    }
}

TEST(TerminalEndToEnd, CtrlZSuspendsWithTheTerminalRestoredAndResumeRepaints) {
    PtySession s({TERMINAL_DRIVER, "cells"}, options_with([](PtyOptions& o) { o.job_control = true; }));
    ASSERT_TRUE(s.wait_for([&] { return s.cell(4, 10).glyph == U'X'; }));
    s.send("\x1a");
    ASSERT_TRUE(s.wait_stopped());
    // Reading for a while picks up the restore sequence the program wrote before it stopped.
    s.pump(50);
    EXPECT_EQ(s.modes().c_lflag, s.initial_modes.c_lflag);
    EXPECT_FALSE(s.alternate_screen());
    kill(s.pid(), SIGCONT);
    // After SIGCONT the program must re-enter the alternate screen and redraw the grid on its own.
    ASSERT_TRUE(s.wait_for([&] { return s.alternate_screen() && s.cell(4, 10).glyph == U'X'; }));
    // Code 1 at column 2, row 1 shows that the whole glyph table was redrawn, not just row 10.
    EXPECT_EQ(s.cell(2, 1).glyph, U'☺');
    s.send("q");
    // Ctrl-Z must not count as a key, so q is the first echo.
    EXPECT_TRUE(s.wait_for_text(20, key_line(1, 0x10, 'q', 0)));
}

TEST(TerminalEndToEnd, BelowEightyByTwentyFiveANoticeThenTheGridAgain) {
    PtySession s({LORIVANE_BINARY, "NT"});
    ASSERT_TRUE(s.wait_for([&] { return menu_shown(s); }));
    // The window shrinks to 20 rows by 60 columns, below the 80 × 25 grid, so the program shows a
    // notice instead of the grid.
    s.resize(20, 60);
    ASSERT_TRUE(s.wait_for([&] {
        for (int r = 1; r <= 20; ++r)
            if (s.row_text(r).find("at least 80 x 25") != std::string::npos) return true;
        return false;
    })) << "the notice";
    s.resize(30, 100);
    // Centred: 10 columns and 2 rows of margin before the grid.
    ASSERT_TRUE(s.wait_for([&] { return s.row_text(8).find("Main Menu") != std::string::npos; }))
        << "repainted from the grid";
    // At 100 × 30 the grid is offset by (100 − 80) / 2 = 10 columns and (30 − 25) / 2 = 2 rows.
    // The box corner therefore moves from column 28, row 6 to column 38, row 8.
    EXPECT_EQ(s.cell(38, 8).glyph, U'╔');
    // Column 81 lies outside the grid and must stay blank.
    EXPECT_EQ(s.cell(81, 1).glyph, U' ');
    kill(s.pid(), SIGTERM);
    s.wait_exit();
    expect_terminal_restored(s);
}

TEST(TerminalEndToEnd, EscapeBytesInATitleImageShowAsGlyphs) {
    // A title image whose cells hold terminal commands: a title change, a
    // screen clear, a bell, a C1 introducer and a cursor report request.
    const std::string injected =
        "\x1b]2;INJECT\x07\x1b[2J\x9b"
        "6n\x1bP+q\x1b\\";
    // The image is seven zero bytes followed by 80 × 25 character and attribute pairs. The command
    // bytes fill the first cells of row 1, and every attribute is 0x07.
    std::string image(7, '\0');
    for (int i = 0; i < 80 * 25; ++i) {
        uint8_t ch = i < static_cast<int>(injected.size()) ? static_cast<uint8_t>(injected[i]) : ' ';
        image += static_cast<char>(ch);
        image += '\x07';
    }
    TempDir dir;
    dir.write("LORIVANE.SCN", image);
    PtySession s({LORIVANE_BINARY}, options_with([&](PtyOptions& o) { o.directory = dir.path(); }));
    ASSERT_TRUE(s.wait_for([&] { return s.row_text(1).find("INJECT") != std::string::npos; })) << s.row_text(1);
    // Each byte, including ESC, BEL and 0x9B, must appear as its code-page-437 glyph rather than
    // act as a terminal command.
    for (size_t i = 0; i < injected.size(); ++i)
        EXPECT_EQ(s.cell(1 + static_cast<int>(i), 1).glyph, cp437_to_unicode(static_cast<uint8_t>(injected[i])))
            << "byte " << i;
    // Neither an OSC introducer nor a BEL byte may reach the wire, so none of the commands could
    // take effect.
    EXPECT_EQ(s.wire.find("\x1b]"), std::string::npos);
    EXPECT_EQ(s.wire.find('\x07'), std::string::npos);
    expect_clean_wire(s);
    kill(s.pid(), SIGTERM);
    EXPECT_NE(s.wait_exit(), -1);
}

TEST(TerminalEndToEnd, SignalWhileTheTerminalIsTooSmallStillEndsTheProgram) {
    PtySession s({LORIVANE_BINARY, "NT"});
    ASSERT_TRUE(s.wait_for([&] { return menu_shown(s); }));
    s.resize(20, 60);
    ASSERT_TRUE(s.wait_for([&] { return s.wire.find("at least 80 x 25") != std::string::npos; }));
    kill(s.pid(), SIGTERM);
    int status = s.wait_exit();
    // A signal that arrives while the program waits for a larger terminal must still lead it out.
    ASSERT_TRUE(WIFEXITED(status)) << "ended, not left waiting for a larger terminal";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    expect_terminal_restored(s);
}

namespace {

bool cells_shown(PtySession& s) { return s.cell(4, 10).glyph == U'X'; }

// DEC private mode 2004 turns bracketed paste on (h) and off (l).
const std::string bracketed_paste_on = "\x1b[?2004h";
const std::string bracketed_paste_off = "\x1b[?2004l";
}  // namespace

// A key sent the moment the screen shows the previous one's echo always
// counts, though every read discards the keys typed before it.
TEST(TerminalEndToEnd, AKeySentAsSoonAsTheScreenChangesIsNeverFlushed) {
    PtySession s({TERMINAL_DRIVER, "flush"});
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s); }));
    // The pause lets the driver reach its first read before the keys arrive.
    s.pump(50);
    for (int count = 1; count <= 40; ++count) {
        s.send("\x1b[B");
        // Each Down key is sent only after the previous key's echo appears. If a flushing read
        // discarded it, the count on row 20 would never reach the expected value.
        ASSERT_TRUE(s.wait_for_text(20, key_line(count, 0x50, 0, 0), 3000)) << "key " << count << " was lost";
    }
}

TEST(TerminalEndToEnd, BracketedPasteOnWhileRunningAndOffOnEveryWayOut) {
    struct Case {
        const char* what;
        int sig;  // 0: Ctrl-Z and fg, then SIGTERM
    };
    for (Case c : {Case{"SIGTERM", SIGTERM}, Case{"a crash", SIGSEGV}, Case{"suspend", 0}}) {
        SCOPED_TRACE(c.what);
        // Job control is turned on only for the suspend case, which needs Ctrl-Z to stop the
        // program.
        PtySession s({TERMINAL_DRIVER, "cells"}, options_with([&](PtyOptions& o) { o.job_control = c.sig == 0; }));
        ASSERT_TRUE(s.wait_for([&] { return cells_shown(s); }));
        ASSERT_NE(s.wire.find(bracketed_paste_on), std::string::npos);
        if (c.sig == 0) {
            s.send("\x1a");
            ASSERT_TRUE(s.wait_stopped());
            s.pump(50);
            // The last "off" must come after the last "on", so paste mode is off while the program
            // is stopped.
            EXPECT_GT(s.wire.rfind(bracketed_paste_off), s.wire.rfind(bracketed_paste_on)) << "off while stopped";
            // Searching only from this offset on means an "on" sent before the stop cannot satisfy
            // the resume check.
            size_t stopped_at = s.wire.size();
            kill(s.pid(), SIGCONT);
            ASSERT_TRUE(s.wait_for([&] { return s.wire.find(bracketed_paste_on, stopped_at) != std::string::npos; }))
                << "on again after fg";
            kill(s.pid(), SIGTERM);
        } else {
            kill(s.pid(), c.sig);
        }
        EXPECT_NE(s.wait_exit(), -1);
        // Whether the program ended by SIGTERM, a SIGSEGV crash or a resume followed by SIGTERM,
        // the final paste-mode sequence on the wire must be "off".
        EXPECT_GT(s.wire.rfind(bracketed_paste_off), s.wire.rfind(bracketed_paste_on));
    }
}

TEST(TerminalEndToEnd, APasteOutsideATextFieldIsDroppedAsOneUnit) {
    PtySession s({TERMINAL_DRIVER, "cells"});
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s); }));
    // The pasted text includes a carriage return. Inside the paste markers it must produce no key,
    // so q is still echoed as the first key.
    s.send("\x1b[200~~/texts/articles\r\x1b[201~");
    s.send("q");
    EXPECT_TRUE(s.wait_for_text(20, key_line(1, 0x10, 'q', 0))) << s.row_text(20);
}

TEST(TerminalEndToEnd, MouseTrackingOffAtStartAndReportsNeverBecomeKeys) {
    PtySession s({TERMINAL_DRIVER, "cells"});
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s); }));
    for (const char* mode : {"\x1b[?1000l", "\x1b[?1002l", "\x1b[?1003l", "\x1b[?1006l"})
        EXPECT_NE(s.wire.find(mode), std::string::npos) << mode + 1;
    // An X10 report is ESC [ M followed by three bytes, so its bytes could be mistaken for
    // ordinary keys if not consumed.
    s.send("\x1b[M !!\x1b[M# !");        // X10 press and release
    s.send("\x1b[<0;5;5M\x1b[<0;5;5m");  // SGR press and release
    s.send("q");
    EXPECT_TRUE(s.wait_for_text(20, key_line(1, 0x10, 'q', 0))) << s.row_text(20);
}

TEST(TerminalEndToEnd, EscdelayLetsASlowSequenceArriveInPieces) {
    PtySession s({TERMINAL_DRIVER, "cells"}, options_with([](PtyOptions& o) { o.env = {{"ESCDELAY", "2000"}}; }));
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s); }));
    s.send("\x1b");
    usleep(150'000);  // longer than the default wait for the rest of a sequence
    s.send("[B");
    // With ESCDELAY at 2000 ms, the ESC and the later "[B" must still join into a single Down key.
    EXPECT_TRUE(s.wait_for_text(20, key_line(1, 0x50, 0, 0))) << s.row_text(20);
}

TEST(TerminalEndToEnd, AfterCtrlZAndFgTheCursorIsBackAsItWas) {
    PtySession s({TERMINAL_DRIVER, "cells-cursor"}, options_with([](PtyOptions& o) { o.job_control = true; }));
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s) && s.cursor_visible(); }));
    // These are the column and row the cells-cursor mode moves the cursor to.
    ASSERT_EQ(s.cursor_at(), std::make_pair(30, 12));
    ASSERT_EQ(s.cursor_shape, 2) << "underline";
    s.send("\x1a");
    ASSERT_TRUE(s.wait_stopped());
    s.pump(50);
    kill(s.pid(), SIGCONT);
    // On a busy machine the repaint may arrive in more than one read.
    ASSERT_TRUE(s.wait_for([&] {
        return s.alternate_screen() && cells_shown(s) && s.cursor_visible() && s.cursor_at() == std::make_pair(30, 12);
    })) << "cursor at "
        << s.cursor_at().first << "," << s.cursor_at().second;
    EXPECT_EQ(s.cursor_shape, 2) << "underline";

    // The same after the too-small notice, which shows no cursor.
    s.resize(20, 60);
    ASSERT_TRUE(s.wait_for([&] { return s.shows("at least 80 x 25"); }));
    // The too-small notice hides the cursor. After the resize back, the cursor's position and
    // shape must return as before.
    EXPECT_FALSE(s.cursor_visible());
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s) && s.cursor_visible(); }));
    EXPECT_EQ(s.cursor_at(), std::make_pair(30, 12));
    EXPECT_EQ(s.cursor_shape, 2) << "underline";
}

// Shrink, Ctrl-Z, fg, enlarge: the one wait for room sees the enlargement and
// the program takes keys again.
TEST(TerminalEndToEnd, SuspendUnderTheTooSmallNoticeThenEnlargeAndKeysAct) {
    PtySession s({LORIVANE_BINARY, "NT"}, options_with([](PtyOptions& o) { o.job_control = true; }));
    ASSERT_TRUE(s.wait_for([&] { return menu_shown(s); }));
    s.resize(20, 60);
    ASSERT_TRUE(s.wait_for([&] { return s.shows("at least 80 x 25"); }));
    s.send("\x1a");
    ASSERT_TRUE(s.wait_stopped());
    s.pump(50);
    kill(s.pid(), SIGCONT);
    // On resume the terminal is still too small, so the program must show the notice again rather
    // than the grid.
    ASSERT_TRUE(s.wait_for([&] { return s.alternate_screen() && s.shows("at least 80 x 25"); }));
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_for([&] { return menu_shown(s); })) << "repainted once there is room";
    settle(s);
    s.send("\x1b");
    // A working Esc shows the program takes keys again after waiting through both the suspend and
    // the enlargement.
    EXPECT_TRUE(s.wait_for([&] { return s.shows("sure"); })) << "Esc asks the quit question";
    kill(s.pid(), SIGTERM);
    EXPECT_NE(s.wait_exit(), -1);
}

// Esc, shrink, "Y" under the notice, enlarge: the quit question is still
// there, unanswered.
TEST(TerminalEndToEnd, KeysTypedUnderTheTooSmallNoticeAreDropped) {
    PtySession s({LORIVANE_BINARY, "NT"});
    ASSERT_TRUE(s.wait_for([&] { return menu_shown(s); }));
    settle(s);
    s.send("\x1b");
    ASSERT_TRUE(s.wait_for([&] { return s.shows("sure"); }));
    s.resize(20, 60);
    ASSERT_TRUE(s.wait_for([&] { return s.shows("at least 80 x 25"); }));
    // This Y is typed while the notice covers the quit question and must be dropped.
    s.send("Y");
    usleep(200'000);
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_for([&] { return s.shows("sure"); }));
    // A result of −1 means the program was still running after 300 ms, so the dropped Y did not
    // answer the question.
    EXPECT_EQ(s.wait_exit(300), -1) << "the hidden question took the Y";
    kill(s.pid(), SIGTERM);
    EXPECT_NE(s.wait_exit(), -1);
}

// The time the user could not see the grid, as the backend reports it: a lower
// bound only, since the machine may be slow.
TEST(TerminalEndToEnd, TimeSuspendedOrUnderTheNoticeCountsAsUnseen) {
    PtySession s({TERMINAL_DRIVER, "cells"}, options_with([](PtyOptions& o) { o.job_control = true; }));
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s); }));
    s.send("\x1a");
    ASSERT_TRUE(s.wait_stopped());
    usleep(400'000);
    kill(s.pid(), SIGCONT);
    ASSERT_TRUE(s.wait_for([&] { return s.alternate_screen() && cells_shown(s); }));
    s.resize(20, 60);
    ASSERT_TRUE(s.wait_for([&] { return s.shows("at least 80 x 25"); }));
    usleep(400'000);
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s); }));
    s.send("q");
    ASSERT_TRUE(s.wait_for_text(20, key_line(1, 0x10, 'q', 0)));
    unsigned long long unseen_ms = 0;
    ASSERT_EQ(std::sscanf(s.row_text(21).c_str(), "unseen_ms=%llu", &unseen_ms), 1) << s.row_text(21);
    // 400 ms stopped plus 400 ms under the notice gives at least 800 ms. Only a lower bound is
    // checked, because slow runs add time.
    EXPECT_GE(unseen_ms, 800u);
}

// Stopped from outside (SIGSTOP, a debugger, a frozen container), the program
// cannot see itself stop: the time since it last ran counts once it goes on.
TEST(TerminalEndToEnd, TimeStoppedFromOutsideCountsAsUnseen) {
    PtySession s({TERMINAL_DRIVER, "cells"});
    ASSERT_TRUE(s.wait_for([&] { return cells_shown(s); }));
    kill(s.pid(), SIGSTOP);
    ASSERT_TRUE(s.wait_stopped());
    usleep(600'000);
    kill(s.pid(), SIGCONT);
    s.send("q");
    ASSERT_TRUE(s.wait_for_text(20, key_line(1, 0x10, 'q', 0)));
    unsigned long long unseen_ms = 0;
    ASSERT_EQ(std::sscanf(s.row_text(21).c_str(), "unseen_ms=%llu", &unseen_ms), 1) << s.row_text(21);
    // The program was stopped for 600 ms, and the check allows for timing by expecting at least
    // 500 ms.
    EXPECT_GE(unseen_ms, 500u);
}

// A terminal that stopped reading (a paused pane, a frozen link) holds the
// program in write(); a quit signal must still end it, by the way out.
TEST(TerminalEndToEnd, QuitSignalEndsTheProgramWhileTheTerminalReadsNothing) {
    PtySession s({TERMINAL_DRIVER, "cells"});
    ASSERT_TRUE(s.wait_for([&] { return s.cell(4, 10).glyph == U'X'; }));
    // Each SIGWINCH repaints the whole grid; unread, the repaints fill the
    // pseudo-terminal until write() blocks.
    for (int i = 0; i < 200; ++i) {
        // Each SIGWINCH makes the driver repaint. Because the session does not read during this
        // loop, the repaints fill the pseudo-terminal's buffer.
        kill(s.pid(), SIGWINCH);
        usleep(5000);
    }
    kill(s.pid(), SIGTERM);
    int status = s.wait_exit(3000, false);
    // A result of −1 within 3000 ms would mean SIGTERM did not get the program out of its blocked
    // write().
    ASSERT_NE(status, -1) << "still in write() after SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by its way out, not killed";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    // The modes are checked even though the terminal read nothing, showing that the exit path
    // restored them despite the stalled output.
    EXPECT_EQ(s.modes().c_lflag, s.initial_modes.c_lflag) << "modes restored";
    EXPECT_EQ(s.modes().c_iflag, s.initial_modes.c_iflag);
}
