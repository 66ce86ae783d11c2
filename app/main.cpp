#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/terminal_platform.h"

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    std::string error;
    std::unique_ptr<Platform> terminal = open_terminal_platform(error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    install_platform(terminal.get());
    ProgramResult result = run_program(words);
    install_platform(nullptr);
    terminal.reset();  // the terminal is restored before anything is printed
    if (!result.error.empty()) std::fprintf(stderr, "%s\n", result.error.c_str());
    // Ended by Ctrl-C or a signal: the shell's convention, 128 + the signal.
    if (int sig = ending_signal()) return 128 + sig;
    return result.exit_status;
}
