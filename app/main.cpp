#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "app/entry.h"
#include "platform/host.h"
#include "platform/terminal/terminal_platform.h"

// The terminal program. The window lives in a program of its own,
// lorivane-window, which this one starts in its own place when the window is
// asked for: so the terminal program loads no desktop library (SDL, X11,
// Wayland, sound servers) at all, a server can install it without them, and
// `lorivane --version` starts as fast as a plain terminal tool.

namespace {
// The window is asked for by --window or by LORIVANE_DISPLAY=window.
bool window_asked(const CommandLine& line) { return line.window || env_is("LORIVANE_DISPLAY", "window"); }

// lorivane-window beside this program's own executable: installed together,
// and together in the build tree.
std::string window_program() {
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "lorivane-window";
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "lorivane-window";
}

// Replaces this process with the window program and the same arguments;
// returns only when that fails.
OpenedBackend start_window(char** argv) {
    const std::string program = window_program();
    argv[0] = const_cast<char*>(program.c_str());
    ::execv(program.c_str(), argv);
    const int why = errno;
    OpenedBackend failed;
    failed.failure_status = 2;
    failed.error = why == ENOENT ? "lorivane: the window is not installed (it comes with the lorivane-window package)"
                                 : "lorivane: cannot start " + program + ": " + std::strerror(why);
    return failed;
}

OpenedBackend open_backend(const CommandLine& line, char** argv) {
    if (window_asked(line)) return start_window(argv);
    OpenedBackend opened;
    opened.backend = open_terminal_platform(opened.error);
    return opened;
}
}  // namespace

int main(int argc, char** argv) { return program_main(argc, argv, open_backend, ending_signal); }
