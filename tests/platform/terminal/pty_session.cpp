/*
 * Starts a program on the slave side of a fresh pseudo-terminal and feeds everything it writes
 * into a libvterm screen, so tests can read cells, rows, cursor and modes as a terminal would show
 * them. pump reads whatever the master has and hands it to feed. feed keeps the raw bytes with
 * their arrival times, answers configured queries, and only then gives the bytes to the emulator.
 * The wait methods loop over pump in short slices until a condition holds or a deadline passes.
 * Keys from send and the emulator's own replies reach the program through on_output on the master
 * descriptor. wire_is_clean checks a captured byte stream against the escape grammar the terminal
 * backend may use.
 */
#include "pty_session.h"

#include <vterm.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
// Copies the three tracked properties into the session's public fields as the emulator reports
// them, and ignores every other property.
int on_termprop(VTermProp prop, VTermValue* value, void* user) {
    auto* session = static_cast<PtySession*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) session->cursor_shown = value->boolean;
    if (prop == VTERM_PROP_ALTSCREEN) session->alt_screen = value->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) session->cursor_shape = value->number;
    return 1;
}

// `user` points at the master descriptor. The loop is needed because a write may take only part of
// the bytes. On an error or a zero-byte write, the rest is dropped without a report.
void on_output(const char* bytes, size_t n, void* user) {
    // The emulator's answers (device attributes, mode reports) go back to the program.
    int fd = *static_cast<int*>(user);
    while (n > 0) {
        ssize_t w = write(fd, bytes, n);
        if (w <= 0) return;
        bytes += w;
        n -= static_cast<size_t>(w);
    }
}

// In the forked child: forks the program into a foreground process group of
// its own, tells the test its id and ends as the program ends. Returns in
// the program's process.
void run_as_job(int report_fd) {
    // The first child stays behind as a parent in the same session, because Ctrl-Z can stop only a
    // group that has such a parent.
    pid_t job = fork();
    if (job == 0) {
        // Both sides call setpgid, so the new group exists whichever process runs first.
        setpgid(0, 0);
        while (tcgetpgrp(0) != getpid()) usleep(1000);  // until the parent hands over the terminal
        close(report_fd);
        return;
    }
    // Once the terminal is handed over, this process is no longer in the foreground. Ignoring
    // SIGTTOU keeps the kernel from stopping it over terminal access.
    signal(SIGTTOU, SIG_IGN);
    setpgid(job, job);
    tcsetpgrp(0, job);
    (void)!write(report_fd, &job, sizeof job);
    int status = 0;
    // waitpid without WUNTRACED reports only termination, and the loop retries on an interrupted
    // or unrelated return. A stop of the program therefore does not end this parent.
    while (waitpid(job, &status, 0) != job || !(WIFEXITED(status) || WIFSIGNALED(status))) {}
    // The program's exit code is passed on, and a death by signal n becomes exit code 128+n. The
    // session's wait status reflects the program, not this parent.
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// Only the fourth slot, for terminal properties, is filled. Damage, cursor moves and scrollback
// are read from the screen on demand instead.
const VTermScreenCallbacks screen_callbacks = {
    nullptr, nullptr, nullptr, on_termprop, nullptr, nullptr, nullptr, nullptr,
};

// Follows ScreenCell's encoding: -1 for the default colour of that side, the palette index for an
// indexed colour, and -2 for an RGB colour.
int colour_index(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return -2;
}

// Packs an RGB colour as 0xRRGGBB; for example, red 255, green 128 and blue 0 give 0xFF8000. A
// non-RGB colour gives 0.
uint32_t colour_rgb(const VTermColor& c) {
    if (!VTERM_COLOR_IS_RGB(&c)) return 0;
    return uint32_t{c.rgb.red} << 16 | uint32_t{c.rgb.green} << 8 | c.rgb.blue;
}
}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, PtyOptions opts) : options(std::move(opts)) {
    // O_NOCTTY keeps the master from becoming the test's controlling terminal. O_CLOEXEC keeps it
    // out of the program after exec.
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::abort();
    const char* slave_name = ptsname(master);
    int slave = open(slave_name, O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    // The size is set on the slave before forking, so the program sees the configured size from
    // its first query.
    ioctl(slave, TIOCSWINSZ, &size);
    // The modes are saved before the program can change them, so tests can compare the modes it
    // leaves behind against these.
    tcgetattr(slave, &initial_modes);

    int report[2] = {-1, -1};
    if (options.job_control && pipe(report) != 0) std::abort();
    child = fork();
    if (child == 0) {
        // A new session has no controlling terminal, which lets TIOCSCTTY make the slave the
        // child's controlling terminal.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        if (slave > 2) close(slave);
        // Under job control this child becomes the waiting parent, and only the grandchild returns
        // here to run the program.
        if (options.job_control) run_as_job(report[1]);
        // Exit code 126 means the directory change failed, and 127 below means exec failed. Both
        // are distinguishable from the program's own exit codes.
        if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
        setenv("TERM", options.term.c_str(), 1);
        setenv("LANG", options.locale.c_str(), 1);
        setenv("LC_ALL", options.locale.c_str(), 1);
        // Colour variables from the test's environment are removed, so the test's own environment
        // cannot change the program's colour choice.
        unsetenv("NO_COLOR");
        unsetenv("COLORTERM");
        unsetenv("SSH_CONNECTION");
        unsetenv("SSH_TTY");
        unsetenv("ESCDELAY");
        setenv("LORIVANE_ALSA_DEVICE", "null", 1);  // tones go nowhere
        // options.env is applied last, so it can override anything set above. An empty value
        // unsets the variable.
        for (const auto& [name, value] : options.env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // execv does no PATH search, so argv[0] must be a path to the program.
        execv(args[0], args.data());
        _exit(127);
    }
    // The parent closes its slave copy, so only the program side holds the slave open.
    close(slave);
    program = child;
    if (options.job_control) {
        close(report[1]);
        // The grandchild's pid comes through the pipe. If it cannot be read, `program` is -1 and
        // the destructor sends it no signal.
        if (read(report[0], &program, sizeof program) != sizeof program) program = -1;
        close(report[0]);
    }

    vt = vterm_new(options.rows, options.columns);
    vterm_set_utf8(vt, 1);
    vscreen = vterm_obtain_screen(vt);
    // The alternate screen is enabled so that switches to it are tracked and reported through
    // on_termprop.
    vterm_screen_enable_altscreen(vscreen, 1);
    vterm_screen_set_callbacks(vscreen, &screen_callbacks, this);
    vterm_screen_reset(vscreen, 1);
    // In silent mode no output callback is set, so whatever the emulator would answer is dropped.
    if (!options.silent) vterm_output_set_callback(vt, on_output, &master);
}

std::pair<int, int> PtySession::cursor_at() {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
    // libvterm counts from 0, row first. The emulator's home position (0,0) becomes {1, 1}, with
    // column first.
    return {pos.col + 1, pos.row + 1};
}

PtySession::~PtySession() {
    // An exit_status still at -1 means wait_exit never reaped the child. The program is killed
    // before the job-control parent, which would otherwise leave it running. Reaping the child
    // leaves no zombie.
    if (exit_status == -1 && child > 0) {
        if (program > 0) kill(program, SIGKILL);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (vt) vterm_free(vt);
}

// Input reaches the program exactly as typed keys would, through the same loop the emulator's
// replies use.
void PtySession::send(const std::string& bytes) { on_output(bytes.data(), bytes.size(), &master); }

void PtySession::feed(const char* bytes, size_t n) {
    wire.append(bytes, n);
    // Each chunk records the wire length after it, so chunk k covers the bytes from the previous
    // end up to its own end.
    chunks.push_back({Clock::now(), wire.size()});
    // Configured answers are sent before the emulator sees the bytes, so they reach the program
    // ahead of any reply the emulator makes to the same query.
    answer_queries(bytes, n);
    vterm_input_write(vt, bytes, n);
}

// Answers as the terminal the options describe, ahead of the emulator
// (which knows neither synchronized output nor its version).
void PtySession::answer_queries(const char* bytes, size_t n) {
    // The list is rebuilt on each read so the mode-2026 answer follows the current option.
    std::vector<std::pair<std::string, std::string>> answers = options.answers;
    if (options.synchronized_output) answers.emplace_back("\x1b[?2026$p", "\x1b[?2026;2$y");
    if (answers.empty()) return;
    size_t old = pending_query.size();
    pending_query.append(bytes, n);
    for (const auto& [query, answer] : answers) {
        // The search starts just far enough back to catch a query split across reads, but never
        // one lying entirely in bytes already searched. For example, with old=60 and a 9-byte
        // query, the search starts at 52, so a match must include byte 60.
        size_t at = pending_query.find(query, old >= query.size() ? old - query.size() + 1 : 0);
        if (at != std::string::npos) send(answer);
    }
    constexpr size_t kept = 64;
    // Only the last 64 bytes are kept as the tail that a split query can be joined to.
    if (pending_query.size() > kept) pending_query.erase(0, pending_query.size() - kept);
}

void PtySession::pump(int timeout_ms) {
    pollfd fds[1] = {{master, POLLIN, 0}};
    // The poll waits up to timeout_ms only for the first data. After that, the loop drains
    // whatever is already available without waiting.
    if (poll(fds, 1, timeout_ms) <= 0) return;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(master, buffer, sizeof buffer);
        // A read error, such as the one on the master after the slave side is closed, ends the
        // pump.
        if (n <= 0) return;
        feed(buffer, static_cast<size_t>(n));
        if (poll(fds, 1, 0) <= 0) return;
    }
}

bool PtySession::wait_for(const std::function<bool()>& ready, int timeout_ms) {
    Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // The condition is checked before any pumping, so a condition that already holds costs no
    // wait. After that, it is rechecked about every 10 ms.
    while (!ready()) {
        if (Clock::now() >= give_up) return false;
        pump(10);
    }
    return true;
}

bool PtySession::wait_for_text(int row, const std::string& text, int timeout_ms) {
    return wait_for([&] { return row_text(row).find(text) != std::string::npos; }, timeout_ms);
}

bool PtySession::send_until(const std::string& key, const std::function<bool()>& shown, int tries, int wait_ms) {
    // The total wait can reach tries × wait_ms, which is 5 × 2000 ms = 10 s by default.
    for (int i = 0; i < tries; ++i) {
        send(key);
        if (wait_for(shown, wait_ms)) return true;
    }
    return false;
}

bool PtySession::shows(const std::string& text) {
    // Checks rows 1 to 25, whatever size the screen has.
    for (int row = 1; row <= 25; ++row)
        if (row_text(row).find(text) != std::string::npos) return true;
    return false;
}

void PtySession::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // The emulator is resized first. The kernel size change then signals the program, so any
    // redraw it sends lands on a screen that already has the new size.
    vterm_set_size(vt, rows, columns);
    ioctl(master, TIOCSWINSZ, &size);  // the program gets SIGWINCH
}

ScreenCell PtySession::cell(int column, int row) {
    VTermScreenCell c{};
    vterm_screen_get_cell(vscreen, VTermPos{row - 1, column - 1}, &c);
    ScreenCell out;
    // Only the cell's first character is kept, and an empty cell (0) reads as a space.
    out.glyph = c.chars[0] ? c.chars[0] : U' ';
    out.fg = colour_index(c.fg, true);
    out.bg = colour_index(c.bg, false);
    out.fg_rgb = colour_rgb(c.fg);
    out.bg_rgb = colour_rgb(c.bg);
    out.bold = c.attrs.bold;
    out.underline = c.attrs.underline != 0;
    out.reverse = c.attrs.reverse;
    return out;
}

std::string PtySession::row_text(int row) {
    int rows = 0, columns = 0;
    // The row is as wide as the emulator's current width, so it follows any resize.
    vterm_get_size(vt, &rows, &columns);
    std::string text;
    // Each glyph is encoded as 1, 2 or 3 bytes of UTF-8; for example, U+2588 becomes 0xE2 0x96
    // 0x88.
    for (int c = 1; c <= columns; ++c) {
        char32_t cp = cell(c, row).glyph;
        if (cp < 0x80) {
            text += static_cast<char>(cp);
        } else if (cp < 0x800) {
            text += static_cast<char>(0xC0 | (cp >> 6));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (cp >> 12));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return text;
}

termios PtySession::modes() const {
    termios t{};
    tcgetattr(master, &t);  // a pseudo-terminal's master reports its slave's modes
    return t;
}

int PtySession::wait_exit(int timeout_ms, bool read_output) {
    // The status is cached, because a child can be reaped only once.
    if (exit_status != -1) return exit_status;
    Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < give_up) {
        int status = 0;
        // Polls with WNOHANG every 10 ms. The result is the raw wait status, to be read with
        // WIFEXITED and the related macros.
        if (waitpid(child, &status, WNOHANG) == child) {
            // One last pump collects output that was still buffered on the master when the child
            // ended.
            pump(0);
            exit_status = status;
            return status;
        }
        if (read_output)
            pump(10);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

bool PtySession::wait_stopped(int timeout_ms) {
    Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < give_up) {
        // /proc shows a stopped program as state T.
        std::string stat_path = "/proc/" + std::to_string(program) + "/stat";
        if (FILE* f = std::fopen(stat_path.c_str(), "r")) {
            char state = 0;
            // Skips the pid and the parenthesised command name to reach the one-letter state that
            // follows them.
            int got = std::fscanf(f, "%*d (%*[^)]) %c", &state);
            std::fclose(f);
            if (got == 1 && state == 'T') return true;
        }
        // Pumping between checks keeps the output draining, so the program is not blocked writing
        // while the test waits for it to stop.
        pump(10);
    }
    return false;
}

// Walks the bytes one item at a time. `i` is always the start of the current item, so `fail`
// reports where the offending item begins.
bool wire_is_clean(const std::string& wire, std::string& why, bool charset_switches) {
    size_t i = 0;
    auto fail = [&](const char* what) {
        why = std::string(what) + " at offset " + std::to_string(i);
        return false;
    };
    while (i < wire.size()) {
        auto b = static_cast<uint8_t>(wire[i]);
        if (charset_switches && (b == 0x0E || b == 0x0F)) {
            ++i;  // shift out and in
        } else if (charset_switches && b == 0x1B && i + 2 < wire.size() && (wire[i + 1] == '(' || wire[i + 1] == ')') &&
                   (wire[i + 2] == '0' || wire[i + 2] == 'B')) {
            i += 3;
        } else if (b == 0x1B && wire.compare(i, 4, "\x1bP+q") == 0) {
            // A terminal capability query: hex digits, then the string terminator.
            size_t j = i + 4;
            while (j < wire.size() && std::isxdigit(static_cast<unsigned char>(wire[j]))) ++j;
            if (wire.compare(j, 2, "\x1b\\") != 0) return fail("a broken capability query");
            i = j + 2;
        } else if (b == 0x1B) {
            // Any other ESC must open a CSI sequence.
            if (i + 1 >= wire.size() || wire[i + 1] != '[') return fail("an escape that does not start a CSI sequence");
            size_t j = i + 2;
            // Parameter and intermediate bytes, 0x20 to 0x3F, are taken together, and the sequence
            // must end with a final byte from 0x40 to 0x7E. For example, ESC [ 2 J stops at J
            // (0x4A), and i moves past 4 bytes.
            while (j < wire.size() && static_cast<uint8_t>(wire[j]) >= 0x20 && static_cast<uint8_t>(wire[j]) <= 0x3F)
                ++j;
            if (j >= wire.size() || static_cast<uint8_t>(wire[j]) < 0x40 || static_cast<uint8_t>(wire[j]) > 0x7E)
                return fail("a broken CSI sequence");
            i = j + 1;
        } else if (b < 0x20 || b == 0x7F) {
            return fail("a raw control byte");
        } else if (b < 0x80) {
            ++i;
        } else {
            // Lead bytes 0x80 to 0xC1 get length 0 and fail, which covers stray continuation bytes
            // and 2-byte overlong forms.
            int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
            if (length == 0 || i + length > wire.size()) return fail("a byte that is not UTF-8");
            // The mask leaves the lead byte's payload bits: 0x1F for a 2-byte form, 0x0F for 3
            // bytes and 0x07 for 4.
            char32_t cp = b & (0x7F >> length);
            for (int k = 1; k < length; ++k) {
                auto c = static_cast<uint8_t>(wire[i + k]);
                if ((c & 0xC0) != 0x80) return fail("a broken UTF-8 sequence");
                cp = (cp << 6) | (c & 0x3F);
            }
            // A well-formed sequence can still encode a C1 control; for example, C2 85 decodes to
            // 0x85 and is rejected.
            if (cp >= 0x80 && cp <= 0x9F) return fail("a C1 control code");
            i += length;
        }
    }
    return true;
}
