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
    std::string underline_cursor; // from Ss, the cursor style sequence
    std::string block_cursor;
    std::string reset_cursor;     // Se
    std::vector<std::pair<std::string, KeyCode>> keys;  // what the terminal sends for the keys of the key table
};

TerminalDescription describe_terminal(int fd);
