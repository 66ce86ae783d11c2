#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/terminal_platform.h"

namespace {
int run_on_terminal(const std::vector<std::string>& words) {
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
}  // namespace

int main(int argc, char** argv) {
    CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandAction::help:
            std::fputs(usage_text().c_str(), stdout);
            return 0;
        case CommandAction::version:
            std::fputs(version_text().c_str(), stdout);
            return 0;
        case CommandAction::bad_option:
            std::fputs(bad_option_text(line.bad_option).c_str(), stderr);
            return 2;
        case CommandAction::run:
            break;
    }
    return run_on_terminal(line.words);
}
