#pragma once
// What both programs do around the trainer: read the command line, answer
// --help and --version, open a backend, run, and give back the exit status.
// lorivane (main.cpp) opens the terminal, lorivane-window (window_main.cpp)
// the window; each links only its own backend.

#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/platform.h"

struct OpenedBackend {
    std::unique_ptr<Platform> backend;  // null when it could not be opened
    std::string error;                  // then why
    int failure_status = 1;             // and the exit status to end with
};

// `open` chooses and opens the backend for the parsed command line;
// `ending_signal` tells the signal that ended the run, 0 when none.
int program_main(int argc, char** argv, OpenedBackend (*open)(const CommandLine& line, char** argv),
                 int (*ending_signal)());
