#include "app/entry.h"
#include "platform/window/window_platform.h"

// The window program: the trainer in a desktop window of its own. lorivane
// starts it for --window and LORIVANE_DISPLAY=window; it takes the same
// command line, and opens the window whatever it says.

namespace {
OpenedBackend open_backend(const CommandLine&, char**) {
    OpenedBackend opened;
    opened.failure_status = 2;
    opened.backend = open_window_platform(opened.error);
    return opened;
}
}  // namespace

int main(int argc, char** argv) { return program_main(argc, argv, open_backend, window_ending_signal); }
