#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/terminal/terminal_platform.h"
#ifdef LORIVANE_HAVE_WINDOW
#include "platform/window/window_platform.h"
#endif

namespace {
// The window is asked for by --window or by LORIVANE_DISPLAY=window.
bool window_asked(const CommandLine& line) {
    const char* display = std::getenv("LORIVANE_DISPLAY");
    return line.window || (display && std::strcmp(display, "window") == 0);
}

std::unique_ptr<Platform> open_window(std::string& error) {
#ifdef LORIVANE_HAVE_WINDOW
    return open_window_platform(error);
#else
    error = "lorivane: this build has no window support";
    return nullptr;
#endif
}

int run(const CommandLine& line) {
    std::string error;
    bool window = window_asked(line);
    std::unique_ptr<Platform> backend = window ? open_window(error) : open_terminal_platform(error);
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return window ? 2 : 1;
    }
    install_platform(backend.get());
    ProgramResult result = run_program(line.words);
    install_platform(nullptr);
    backend.reset();  // the terminal is restored before anything is printed
    if (!result.error.empty()) std::fprintf(stderr, "%s\n", result.error.c_str());
    // Ended by Ctrl-C or a signal: the shell's convention, 128 + the signal.
    if (int sig = ending_signal()) return 128 + sig;
    return result.exit_status;
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandAction::help: std::fputs(usage_text().c_str(), stdout); return 0;
    case CommandAction::version: std::fputs(version_text().c_str(), stdout); return 0;
    case CommandAction::bad_option: std::fputs(bad_option_text(line.bad_option).c_str(), stderr); return 2;
    case CommandAction::run: break;
    }
    return run(line);
}
