#pragma once
// What the terminal can do beyond what TERM and terminfo say. Terminals
// often run under a TERM of plain "xterm" or "screen" whose entry promises
// eight colours and no cursor shapes, so the backend asks the terminal
// itself, once at start-up, and reads its answers from the input.

#include <string>

#include "platform/terminal/terminal_colours.h"

// The terminals that answer with a name or a known device number.
enum class TerminalFamily { unknown, xterm, tmux, kitty, vte, foot, alacritty, wezterm, urxvt };

// The start-up queries: the version name (XTVERSION), the secondary device
// attributes, the terminfo "colors" through the terminal (XTGETTCAP), the
// synchronized-output mode (DECRQM 2026), and last the primary device
// attributes, which every terminal answers: their answer ends the round.
extern const char startup_queries[];
// The same without the device-control-string queries, for terminals that
// would print those as text (the Linux console).
extern const char startup_queries_plain[];

struct TerminalReplies {
    bool round_over = false;           // the primary device attributes came
    bool synchronized_output = false;  // mode 2026 reported as known
    std::string version;               // the XTVERSION text, e.g. "kitty(0.26.5)"
    int device_type = -1;              // first number of the secondary device attributes
    int colours = -1;                  // XTGETTCAP colors
};

// Pre: `input` holds bytes read from the terminal since the queries left.
// Takes every complete answer out of it into `replies` and returns the bytes
// that are keys; an answer still incomplete stays in `input`.
std::string take_replies(std::string& input, TerminalReplies& replies);

TerminalFamily terminal_family(const TerminalReplies& replies, const std::string& term);

struct ColourEvidence {
    bool no_color = false;  // NO_COLOR is set
    std::string colorterm;  // COLORTERM
    bool terminfo_known = false;
    int terminfo_colours = -1;
    bool linux_console = false;
    TerminalFamily family = TerminalFamily::unknown;
    int reported_colours = -1;  // XTGETTCAP
};

// The richest colour depth the evidence supports.
ColourDepth choose_colour_depth(const ColourEvidence& evidence);

// True when the terminal takes the cursor-style sequence (ESC [ n SP q):
// terminfo says so, or the terminal is one known to take it anyway (every
// family above does, whatever its terminfo entry says).
bool takes_cursor_style(bool terminfo_has_style, TerminalFamily family);
