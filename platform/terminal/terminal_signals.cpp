#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

PendingSignals pending_signals;

namespace {
int wake_read = -1, wake_write = -1;

constexpr int event_signals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Every signal whose default action ends the process, bar the crashes below
// and the real-time ones (added at run time): each ends the program the way
// SIGTERM does, terminal restored. Left to their default they would leave it raw.
constexpr int quit_signals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
    SIGXFSZ,   SIGSYS,  SIGTRAP, SIGVTALRM, SIGPROF, SIGPIPE, SIGPWR,  SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction saved_actions[NSIG];

// The crash handler's copy of the restore step, in static storage.
char crash_bytes[512];
size_t crash_length = 0;
int crash_fd = -1;
termios crash_modes;
volatile sig_atomic_t crash_armed = 0;

void on_event_signal(int sig) {
    int saved_errno = errno;
    switch (sig) {
    case SIGTSTP: pending_signals.suspend = 1; break;
    case SIGCONT: pending_signals.resumed = 1; break;
    case SIGWINCH: pending_signals.resized = 1; break;
    default: pending_signals.quit = sig; break;
    }
    pending_signals.any = 1;
    char byte = static_cast<char>(sig);
    if (wake_write >= 0) (void)!write(wake_write, &byte, 1);
    errno = saved_errno;
}

void restore_after_crash() {
    if (!crash_armed) return;
    crash_armed = 0;
    (void)!write(crash_fd, crash_bytes, crash_length);
    tcsetattr(crash_fd, TCSANOW, &crash_modes);
}

void on_crash_signal(int sig) {
    restore_after_crash();
    // Die of the same signal, as without the handler.
    signal(sig, SIG_DFL);
    raise(sig);
}

void set_handler(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: blocking calls return to the main loop
    sigaction(sig, &action, &saved_actions[sig]);
}
}  // namespace

int install_signal_handlers() {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
    wake_read = fds[0];
    wake_write = fds[1];
    for (int sig : event_signals) set_handler(sig, on_event_signal);
    for (int sig : quit_signals) set_handler(sig, on_event_signal);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) set_handler(sig, on_event_signal);
    for (int sig : crash_signals) set_handler(sig, on_crash_signal);
    return wake_read;
}

void remove_signal_handlers() {
    for (int sig : event_signals) sigaction(sig, &saved_actions[sig], nullptr);
    for (int sig : quit_signals) sigaction(sig, &saved_actions[sig], nullptr);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaction(sig, &saved_actions[sig], nullptr);
    for (int sig : crash_signals) sigaction(sig, &saved_actions[sig], nullptr);
    if (wake_read >= 0) close(wake_read);
    if (wake_write >= 0) close(wake_write);
    wake_read = wake_write = -1;
}

void drain_wake_pipe() {
    if (!pending_signals.any) return;  // saves a system call in the 1 ms polling loops
    pending_signals.any = 0;
    char buffer[64];
    while (wake_read >= 0 && read(wake_read, buffer, sizeof buffer) > 0) {}
}

void arm_crash_restore(int fd, const std::string& bytes, const termios& modes) {
    // exit() called below the program (a module the program cannot load)
    // leaves the terminal as a crash would.
    static const bool at_exit_too = std::atexit(restore_after_crash) == 0;
    (void)at_exit_too;
    crash_armed = 0;
    crash_length = bytes.size() < sizeof crash_bytes ? bytes.size() : sizeof crash_bytes;
    std::memcpy(crash_bytes, bytes.data(), crash_length);
    crash_fd = fd;
    crash_modes = modes;
    crash_armed = 1;
}

void disarm_crash_restore() { crash_armed = 0; }

void stop_process() {
    struct sigaction ours {};
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(SIGTSTP, &plain, &ours);
    raise(SIGTSTP);  // stops here until SIGCONT
    sigaction(SIGTSTP, &ours, nullptr);
}
