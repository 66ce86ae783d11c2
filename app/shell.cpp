/*
 * Holds the main loop's running flag and resets the shared state before each run.
 */
#include "app/shell.h"

bool running_flag = true;

void reset_shell_state() {
    reset_loaded_texts();
    reset_requester_buffers();
    redraw_flag = true;
    running_flag = true;
}
