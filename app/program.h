#pragma once
// The program's entry, on whatever platform backend is installed.

#include <string>
#include <vector>

struct ProgramResult {
    int exit_status = 0;
    std::string error;  // one line for standard error, shown after the terminal is restored
};

ProgramResult run_program(const std::vector<std::string>& words);

// True when one of the words equals `word`, compared without regard to case.
bool switch_given(const std::vector<std::string>& words, const char* word);
