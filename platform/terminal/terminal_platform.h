#pragma once
// The terminal backend: shows the grid in the terminal the program runs in.

#include <memory>
#include <string>

#include "platform/platform.h"

// Takes over the terminal. Null, with `error` set, when standard input or
// output is not a terminal. Destroying the backend restores the terminal.
std::unique_ptr<Platform> open_terminal_platform(std::string& error);

// The signal (SIGINT, SIGTERM, SIGHUP) that ended the program, 0 when none.
int ending_signal();
