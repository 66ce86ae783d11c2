#pragma once
// Signals for the terminal backend. The handlers only record what arrived
// and wake the main loop through a pipe; the backend acts on them at its next
// blocking call. A crash is the exception: its handler puts the terminal back
// with async-signal-safe calls before the process dies.

#include <termios.h>
#include <csignal>
#include <string>

struct PendingSignals {
    volatile sig_atomic_t quit = 0;  // the number of a signal that ends the program (SIGINT, SIGTERM, ...)
    volatile sig_atomic_t suspend = 0;
    volatile sig_atomic_t resumed = 0;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t any = 0;  // set with each of the above, cleared when the wake pipe is drained
};

extern PendingSignals pending_signals;

// Installs the handlers. Returns the read end of the wake pipe, -1 on failure.
int install_signal_handlers();
void remove_signal_handlers();
void drain_wake_pipe();

// What the crash handler writes to `fd` and the terminal modes it sets; an
// exit() while armed does the same.
void arm_crash_restore(int fd, const std::string& bytes, const termios& modes);
void disarm_crash_restore();

// Stops the process as Ctrl-Z would (the caller has restored the terminal);
// returns once it is continued.
void stop_process();
