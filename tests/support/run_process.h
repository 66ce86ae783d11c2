#pragma once
// Runs a program to its end without a terminal: standard input from
// /dev/null, standard output and error each caught whole.

#include <string>
#include <vector>

struct ProcessResult {
    int exit_status = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// `env` holds NAME=VALUE entries added to (or, as NAME=, replacing) the
// test's own environment; `directory` empty keeps the current one.
ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                          const std::string& directory = "");
