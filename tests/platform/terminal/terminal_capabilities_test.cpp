/*
 * Table-driven tests of the terminal-capability functions, which are pure: take_replies separates
 * a terminal's answers from typed keys, terminal_family ranks its evidence, choose_colour_depth
 * weighs the colour evidence, and takes_cursor_style combines terminfo with the family. Each case
 * builds its input directly, so no terminal is involved.
 */
#include <gtest/gtest.h>

#include "platform/terminal/terminal_capabilities.h"

// take_replies removes complete answers from `input` and returns the key bytes in their original
// order. A trailing part that could still become an answer is left in `input`.
TEST(TerminalCapabilities, AnswersAreTakenOutAndKeysLeftInOrder) {
    struct Case {
        const char* what;
        std::string input;
        std::string keys, left;  // what goes on as keys, what waits for more bytes
        TerminalReplies expected;
    };
    // Starts from default replies and applies one lambda, so each case lists only the fields it
    // expects to differ.
    auto replies = [](auto change) {
        TerminalReplies r;
        change(r);
        return r;
    };
    const Case cases[] = {
        {"a whole round from a capable terminal",
         "\x1bP>|kitty(0.26.5)\x1b\\\x1b[>1;4000;29c\x1bP1+r636f6c6f7273=323536\x1b\\\x1b[?2026;2$y\x1b[?62;22c", "",
         "", replies([](TerminalReplies& r) {
             // The version comes from the ESC P > | answer and the device type from the first
             // number of the ESC [ > answer. A mode-2026 status of 2 turns synchronized output on.
             r.version = "kitty(0.26.5)", r.device_type = 1, r.colours = 256, r.synchronized_output = true;
             // The round counts as over only when the input ends with an ESC [ ? … c answer, as in
             // the first two cases. The third case has no such answer and leaves the round open.
             r.round_over = true;
         })},
        {"keys typed between the answers", "a\x1b[>41;388;0c\x1b[Bb\x1b[?1;2c", "a\x1b[Bb", "",
         replies([](TerminalReplies& r) { r.device_type = 41, r.round_over = true; })},
        {"mode 2026 not known, a refused capability, BEL as terminator",
         "\x1b[?2026;0$y\x1bP0+r636f6c6f7273\x1b\\\x1bP>|XTerm(388)\a", "", "",
         replies([](TerminalReplies& r) { r.version = "XTerm(388)"; })},
        {"an answer cut off waits for the rest", "x\x1bP>|foot(1.1", "x", "\x1bP>|foot(1.1", TerminalReplies{}},
        {"a lone Esc waits too", "\x1b", "", "\x1b", TerminalReplies{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string input = c.input;
        TerminalReplies r;
        // Keys and answers are checked separately: answers must not leak into the keys, and keys
        // must not be swallowed.
        EXPECT_EQ(take_replies(input, r), c.keys);
        EXPECT_EQ(input, c.left);
        EXPECT_EQ(r.version, c.expected.version);
        EXPECT_EQ(r.device_type, c.expected.device_type);
        EXPECT_EQ(r.colours, c.expected.colours);
        EXPECT_EQ(r.synchronized_output, c.expected.synchronized_output);
        EXPECT_EQ(r.round_over, c.expected.round_over);
    }
}

// The version string decides first, even against a device number. Device numbers decide next,
// except 1, which matches too many terminals to decide anything. TERM decides last, and a TERM
// with a known prefix still matches when a suffix follows.
TEST(TerminalCapabilities, FamilyFromVersionThenDeviceNumberThenTerm) {
    struct Case {
        const char* version;
        int device_type;
        const char* term;
        TerminalFamily family;
    };
    const Case cases[] = {
        {"XTerm(388)", -1, "xterm", TerminalFamily::xterm},
        {"tmux 3.3a", 84, "screen", TerminalFamily::tmux},
        {"WezTerm 20230712", 1, "xterm-256color", TerminalFamily::wezterm},
        {"", 41, "xterm", TerminalFamily::xterm},
        {"", 65, "xterm-256color", TerminalFamily::vte},
        {"", 1, "xterm-256color", TerminalFamily::unknown},  // "a VT220": anyone
        {"", 0, "xterm-kitty", TerminalFamily::kitty},
        {"", 85, "rxvt-unicode-256color", TerminalFamily::urxvt},
        {"", -1, "foot-extra", TerminalFamily::foot},
        {"", -1, "screen", TerminalFamily::unknown},
    };
    for (const Case& c : cases) {
        TerminalReplies r;
        r.version = c.version;
        r.device_type = c.device_type;
        EXPECT_EQ(terminal_family(r, c.term), c.family) << c.version << " " << c.device_type << " " << c.term;
    }
}

TEST(TerminalCapabilities, ColourDepthFromTheRichestEvidence) {
    struct Case {
        const char* what;
        ColourEvidence evidence;
        ColourDepth depth;
    };
    // The base evidence is a known terminfo entry with 8 colours. Each case changes one thing, so
    // the expected depth shows which piece of evidence won.
    auto evidence = [](auto change) {
        ColourEvidence e;
        e.terminfo_known = true;
        e.terminfo_colours = 8;
        change(e);
        return e;
    };
    // NO_COLOR beats even a truecolor COLORTERM. A COLORTERM of 24bit gives direct colour, and any
    // other value gives 256. A reported count of 1<<24 (16777216) also gives direct colour. A
    // colour count of -1 means no colour for a known entry but 8 colours when TERM is unknown.
    const Case cases[] = {
        {"plain xterm entry", evidence([](ColourEvidence&) {}), ColourDepth::eight},
        {"NO_COLOR wins", evidence([](ColourEvidence& e) { e.no_color = true, e.colorterm = "truecolor"; }),
         ColourDepth::none},
        {"COLORTERM=24bit", evidence([](ColourEvidence& e) { e.colorterm = "24bit"; }), ColourDepth::direct},
        {"any other COLORTERM", evidence([](ColourEvidence& e) { e.colorterm = "yes"; }), ColourDepth::full256},
        {"xterm answering", evidence([](ColourEvidence& e) { e.family = TerminalFamily::xterm; }),
         ColourDepth::full256},
        {"tmux answering", evidence([](ColourEvidence& e) { e.family = TerminalFamily::tmux; }), ColourDepth::full256},
        {"foot answering", evidence([](ColourEvidence& e) { e.family = TerminalFamily::foot; }), ColourDepth::direct},
        {"XTGETTCAP 256", evidence([](ColourEvidence& e) { e.reported_colours = 256; }), ColourDepth::full256},
        {"XTGETTCAP 2^24", evidence([](ColourEvidence& e) { e.reported_colours = 1 << 24; }), ColourDepth::direct},
        {"16-colour entry", evidence([](ColourEvidence& e) { e.terminfo_colours = 16; }), ColourDepth::sixteen},
        {"Linux console", evidence([](ColourEvidence& e) { e.linux_console = true; }), ColourDepth::vga_eight},
        {"unknown TERM", evidence([](ColourEvidence& e) { e.terminfo_known = false, e.terminfo_colours = -1; }),
         ColourDepth::eight},
        {"known without colour", evidence([](ColourEvidence& e) { e.terminfo_colours = -1; }), ColourDepth::none},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_colour_depth(c.evidence), c.depth) << c.what;
}

TEST(TerminalCapabilities, CursorStyleFromTerminfoOrAKnownTerminal) {
    // The first argument alone is enough. Without it, only some families take a cursor style, and
    // unknown is not one of them.
    EXPECT_TRUE(takes_cursor_style(true, TerminalFamily::unknown));
    EXPECT_TRUE(takes_cursor_style(false, TerminalFamily::kitty));
    EXPECT_TRUE(takes_cursor_style(false, TerminalFamily::urxvt));
    EXPECT_FALSE(takes_cursor_style(false, TerminalFamily::unknown));
}
