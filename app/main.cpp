#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/terminal_platform.h"
#ifdef LORIVANE_HAVE_WINDOW
#include "platform/window_platform.h"
#endif

namespace {
// The window is asked for by the word --window (taken out of the words) or
// by LORIVANE_DISPLAY=window.
bool window_asked(std::vector<std::string>& words) {
    auto found = std::find(words.begin(), words.end(), "--window");
    bool asked = found != words.end();
    if (asked) words.erase(found);
    const char* display = std::getenv("LORIVANE_DISPLAY");
    return asked || (display && std::strcmp(display, "window") == 0);
}

std::unique_ptr<Platform> open_window(std::string& error) {
#ifdef LORIVANE_HAVE_WINDOW
    return open_window_platform(error);
#else
    error = "lorivane: this build has no window support";
    return nullptr;
#endif
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    std::string error;
    bool window = window_asked(words);
    std::unique_ptr<Platform> terminal = window ? open_window(error) : open_terminal_platform(error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return window ? 2 : 1;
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
