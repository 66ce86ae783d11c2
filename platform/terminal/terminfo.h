#pragma once
// What the terminfo database says about the user's terminal. This is the
// only file that includes the curses headers.

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

struct TerminalDescription {
    bool known = false;           // TERM names an entry of the database
    int colours = -1;             // -1: no colour
    std::string enter_alternate;  // smcup: the alternate screen
    std::string exit_alternate;   // rmcup
    bool cursor_style = false;    // Ss is there
    bool background_erase = false;  // bce: erasing fills with the current background colour
    std::string alternate_chars;  // acsc: pairs of a line-drawing letter and what the terminal takes for it
    std::string enter_acs;        // smacs, rmacs and enacs: the alternate character set on, off and ready
    std::string exit_acs;
    std::string enable_acs;
    std::vector<std::pair<std::string, KeyCode>> keys;  // what the terminal sends for the keys of the key table
};

TerminalDescription describe_terminal(int fd);
