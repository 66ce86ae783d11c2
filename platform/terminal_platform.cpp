/*
 * Runs the program on a text terminal. TerminalPlatform switches the terminal to raw mode on the
 * alternate screen, draws each grid through render_frame, decodes keys from standard input, and
 * sounds tones through ALSA, the Linux console speaker or the bell. open_terminal_platform checks
 * both standard streams, then start reads terminfo, picks a colour depth and probes for
 * synchronized output. Signals arrive through a wake descriptor; each wait or key query calls
 * handle_signals, which re-enters and repaints after a suspend, resume or resize, and turns a quit
 * or hang-up into QuitRequest.
 */
#include "platform/terminal_platform.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/linux_console.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_signals.h"
#include "platform/terminal_writer.h"
#include "platform/terminfo.h"
#include "platform/wait_chain.h"
#ifdef LORIVANE_HAVE_ALSA
#include "platform/tone_alsa.h"
#endif

namespace {
// Set when handle_signals throws QuitRequest; ending_signal returns it, and present then skips
// frames that would wait for a larger terminal.
int signal_that_ended = 0;

// Shown instead of the grid while the terminal is smaller than 80 x 25.
const char* const too_small_table[] = {
    "Lorivane needs a terminal of at least 80 x 25 characters.",
    "Please make this window larger.",
    nullptr,
};

constexpr uint64_t blink_half_period_us = 266'667;  // about 1.9 blinks a second
// wait_frame multiplies and divides by 60 around this value, so frame boundaries stay exact in
// integer arithmetic.
constexpr uint64_t frame_us_numerator = 1'000'000;   // 60 frames a second
// How long start waits for the answer to its terminal queries.
constexpr uint64_t query_timeout_us = 200'000;

uint64_t monotonic_now_us() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1'000'000 + static_cast<uint64_t>(t.tv_nsec) / 1000;
}

bool locale_is_utf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = current ? current : "C";
    // Reads the environment's character type, then restores the program's own, so the check leaves
    // the locale as it was.
    std::setlocale(LC_CTYPE, "");
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

bool env_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// terminfo strings may carry padding ("$<5>"), which is for real terminals
// of old and must not reach a modern one.
std::string without_padding(std::string s) {
    // Each "$<...>" is removed in turn; a "$<" without a closing ">" ends the loop and stays in
    // the string.
    for (size_t at; (at = s.find("$<")) != std::string::npos;) {
        size_t end = s.find('>', at);
        if (end == std::string::npos) break;
        s.erase(at, end - at + 1);
    }
    return s;
}

class TerminalPlatform : public Platform {
public:
    TerminalPlatform(int in, int out, const termios& modes) : in_fd(in), out_fd(out), original_modes(modes) {}
    ~TerminalPlatform() override;

    bool start(std::string& error);

    void present(const CellGrid& cells, const CursorState& cursor) override;
    bool monochrome_display() override { return monochrome; }
    int display_columns() override { return grid_columns; }
    bool key_waiting() override;
    KeyCode next_key() override;
    bool shift_down() override { return last_shift; }
    void wait_ms(unsigned ms) override;
    void wait_frame() override;
    uint64_t monotonic_us() override { return monotonic_now_us(); }
    int64_t wall_clock_seconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    void tone_on(unsigned hz) override;
    void tone_off() override;

private:
    // ---- terminal modes
    void enter_terminal();
    void leave_terminal();
    void write_out(const std::string& bytes);
    void update_size();
    // ---- signals and input
    void handle_signals(bool may_throw);
    void suspend();
    void repaint();
    void read_input();
    void wait_until(uint64_t deadline_us, bool watch_input);
    void wait_for_room();
    void show_too_small_notice();
    bool blink_on(uint64_t now) const { return (now / blink_half_period_us) % 2 == 0; }

    int in_fd, out_fd;
    termios original_modes;
    // The read end of the signal wake pipe; -1 until start installs the handlers.
    int wake_fd = -1;
    TerminalDescription description;
    WriterOptions options;
    TerminalScreen screen;
    KeyDecoder decoder;
    // The bytes that put the terminal back as it was found, written by leave_terminal and handed
    // to the crash restore.
    std::string restore_bytes;
    bool monochrome = false;
    bool linux_console = false;
    bool over_ssh = false;
    // Set once a read or write finds the terminal gone; from then on writes stop, and
    // handle_signals treats it as a quit.
    bool hung_up = false;
    bool in_terminal = false;

    int rows = grid_rows, columns = grid_columns;
    // The last grid and cursor given to present, kept for repaints and blink toggles.
    CellGrid last_cells{};
    CursorState last_cursor;
    bool have_last = false;
    // True when that grid has a blinking cell, which is the only case where the blink phase
    // changes the output.
    bool has_blink = false;
    bool shown_blink_on = true;

    bool last_shift = false;
    WaitChain wait_chain;

#ifdef LORIVANE_HAVE_ALSA
    std::unique_ptr<AlsaTone> alsa;
#endif
    bool console_tone = false;
};

// ---- terminal modes ---------------------------------------------------------

bool TerminalPlatform::start(std::string& error) {
    description = describe_terminal(out_fd);
    for (const auto& [sequence, key] : description.keys) decoder.add_sequence(sequence, key);
    linux_console = is_linux_console(out_fd);
    over_ssh = env_set("SSH_CONNECTION");
    monochrome = env_set("NO_COLOR");
    // NO_COLOR wins over everything and COLORTERM forces 256 colours. An unknown terminal gets
    // eight colours, and a known one with fewer than eight (including -1) becomes monochrome.
    if (monochrome)
        options.depth = ColourDepth::none;
    else if (description.colours >= 256 || env_set("COLORTERM"))
        options.depth = ColourDepth::full256;
    else if (description.colours >= 16)
        options.depth = ColourDepth::sixteen;
    else if (description.colours >= 8 || !description.known)
        options.depth = ColourDepth::eight;
    else
        options.depth = ColourDepth::none, monochrome = true;
    options.utf8 = locale_is_utf8();
    if (linux_console) {
        options.underline_cursor = "\x1b[?2c";
        options.block_cursor = "\x1b[?6c";
    } else {
        options.underline_cursor = description.underline_cursor;
        options.block_cursor = description.block_cursor;
    }
    // With no terminfo entry, the xterm alternate-screen sequences are assumed.
    if (!description.known) {
        description.enter_alternate = "\x1b[?1049h";
        description.exit_alternate = "\x1b[?1049l";
    }

    wake_fd = install_signal_handlers();
    if (wake_fd < 0) {
        error = "lorivane: cannot set up signal handling";
        return false;
    }
    prctl(PR_SET_TIMERSLACK, 1ul);  // waits end on time, not up to 50 us late
    enter_terminal();
    update_size();

    // Does the terminal know synchronized output? Every terminal answers the
    // device-attributes query, so its answer ends the wait for the other.
    write_out("\x1b[?2026$p\x1b[c");
    uint64_t give_up = monotonic_now_us() + query_timeout_us;
    // Ends on the device-attributes answer, a hang-up or 200 ms, whichever comes first.
    while (!decoder.device_attributes_seen && !hung_up && monotonic_now_us() < give_up) {
        pollfd fds[1] = {{in_fd, POLLIN, 0}};
        // Rounded up, so 1 µs left still waits 1 ms instead of spinning on a zero timeout.
        int left_ms = static_cast<int>((give_up - monotonic_now_us() + 999) / 1000);
        if (poll(fds, 1, left_ms) > 0) read_input();
    }
    options.synchronized = decoder.synchronized_output;

#ifdef LORIVANE_HAVE_ALSA
    // Over ssh the sound card is the remote machine's: the terminal bell it is.
    if (!over_ssh) {
        const char* device = std::getenv("LORIVANE_ALSA_DEVICE");
        alsa = std::make_unique<AlsaTone>(device && *device ? device : "default");
    }
#endif
    // The console speaker is used only on a local Linux console.
    console_tone = linux_console && !over_ssh;
    return true;
}

TerminalPlatform::~TerminalPlatform() {
    // Silences the tone before the ALSA worker is destroyed and the terminal is restored.
    tone_off();
#ifdef LORIVANE_HAVE_ALSA
    alsa.reset();
#endif
    leave_terminal();
    remove_signal_handlers();
}

void TerminalPlatform::enter_terminal() {
    termios raw = original_modes;
    // Keys arrive one by one and unechoed; reads never block. ISIG stays on,
    // so Ctrl-C and Ctrl-Z reach the signal handlers.
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    // With VMIN and VTIME at zero, read returns at once with whatever is there, possibly nothing.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(in_fd, TCSAFLUSH, &raw);

    // Undoes enter_terminal in one write: synchronized update off, attributes reset, cursor shown,
    // wrap on and the alternate screen left. On the Linux console it also resets the cursor shape
    // and the bell.
    restore_bytes = "\x1b[?2026l\x1b[0m";
    restore_bytes += description.reset_cursor;
    if (linux_console) restore_bytes += "\x1b[?0c\x1b[10]\x1b[11]";
    restore_bytes += "\x1b[?25h\x1b[?7h";
    restore_bytes += without_padding(description.exit_alternate);
    arm_crash_restore(out_fd, restore_bytes, original_modes);

    // Alternate screen, no automatic wrap (the last cell of a row never moves
    // the cursor on), cursor hidden until the grid shows one.
    write_out(without_padding(description.enter_alternate) + "\x1b[?7l\x1b[?25l");
    // What the terminal showed is now unknown, so the next frame repaints everything, starting
    // from a hidden cursor.
    invalidate(screen);
    screen.cursor.shape = CursorShape::hidden;
    in_terminal = true;
}

void TerminalPlatform::leave_terminal() {
    // A second call does nothing until enter_terminal runs again.
    if (!in_terminal) return;
    in_terminal = false;
    if (console_tone) console_speaker(out_fd, 0);
    write_out(restore_bytes);
    tcsetattr(in_fd, TCSAFLUSH, &original_modes);
    disarm_crash_restore();
}

void TerminalPlatform::write_out(const std::string& bytes) {
    size_t done = 0;
    // Loops until every byte is out. EINTR retries and EAGAIN waits up to 100 ms for room; any
    // other failure, or a write of zero bytes, marks the terminal hung up and drops the rest.
    while (done < bytes.size() && !hung_up) {
        ssize_t n = write(out_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd fds[1] = {{out_fd, POLLOUT, 0}};
            poll(fds, 1, 100);
        } else {
            hung_up = true;  // the terminal is gone
        }
    }
}

void TerminalPlatform::update_size() {
    winsize size{};
    // A failed query or a zero size falls back to the grid's own size.
    if (ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        rows = size.ws_row;
        columns = size.ws_col;
    } else {
        rows = grid_rows;
        columns = grid_columns;
    }
}

// ---- display ----------------------------------------------------------------

void TerminalPlatform::present(const CellGrid& cells, const CursorState& cursor) {
    uint64_t now = monotonic_now_us();
    bool blink = blink_on(now);
    // Skips the frame when grid and cursor match the last call and the blink phase is either
    // irrelevant or unchanged.
    if (have_last && screen.valid && cursor == last_cursor && (!has_blink || blink == shown_blink_on) &&
        std::memcmp(cells, last_cells, sizeof last_cells) == 0)
        return;  // the polling loops call this a thousand times a second
    std::memcpy(last_cells, cells, sizeof last_cells);
    last_cursor = cursor;
    have_last = true;
    has_blink = std::any_of(&cells[0][0], &cells[0][0] + grid_rows * grid_columns,
                            [](const Cell& c) { return (c.attr & 0x80) != 0; });
    // The grid is recorded even when the terminal is gone; only the drawing is skipped.
    if (hung_up) return;
    if (rows < grid_rows || columns < grid_columns) {
        // Once the program is ending, its last frames are not worth a wait.
        if (signal_that_ended) return;
        // Blocks until the terminal is large enough; a quit or hang-up during the wait drops this
        // frame.
        wait_for_room();
        if (pending_signals.quit || hung_up) return;
    }
    std::string out;
    // Records the phase actually drawn, which next_key compares against.
    shown_blink_on = blink;
    render_frame(screen, cells, cursor, blink, options, out);
    if (!out.empty()) write_out(out);
}

void TerminalPlatform::repaint() {
    invalidate(screen);
    // Before the first present there is nothing to redraw, and the invalidated screen makes the
    // first frame a full one anyway.
    if (!have_last) return;
    have_last = false;  // present() must not take the unchanged-grid shortcut
    CellGrid cells;
    std::memcpy(cells, last_cells, sizeof cells);
    present(cells, last_cursor);
}

void TerminalPlatform::show_too_small_notice() {
    std::string out = "\x1b[0m\x1b[H\x1b[2J";
    int lines = 0;
    while (too_small_table[lines]) ++lines;
    // Centres the lines vertically, with rows counted from 1 and never above row 1: 2 lines on 10
    // rows start at row 5. Lines past the last row are dropped.
    int top = std::max(1, (rows - lines) / 2 + 1);
    for (int i = 0; i < lines && top + i <= rows; ++i) {
        std::string text = too_small_table[i];
        // A line wider than the terminal is cut to fit, so left is at least 1.
        if (static_cast<int>(text.size()) > columns) text.resize(static_cast<size_t>(columns));
        int left = (columns - static_cast<int>(text.size())) / 2 + 1;
        out += "\x1b[" + std::to_string(top + i) + ";" + std::to_string(left) + "H" + text;
    }
    write_out(out);
    invalidate(screen);
    // The notice sent ESC [0m, so the remembered SGR state is reset to match.
    screen.sgr = SgrState{};
}

// Shows the notice and waits for a resize to at least 80 x 25, a quit signal
// or a hang-up.
void TerminalPlatform::wait_for_room() {
    show_too_small_notice();
    while (!pending_signals.quit && !hung_up) {
        pollfd fds[1] = {{wake_fd, POLLIN, 0}};
        // Watches only the wake pipe, so keys typed meanwhile stay unread until later.
        poll(fds, 1, -1);
        drain_wake_pipe();
        if (pending_signals.suspend) suspend();
        if (pending_signals.resumed) {
            pending_signals.resumed = 0;
            enter_terminal();
        }
        if (pending_signals.resized) {
            pending_signals.resized = 0;
            update_size();
            if (rows >= grid_rows && columns >= grid_columns) break;
            show_too_small_notice();
        }
    }
    // The notice overwrote the screen, so the next frame repaints everything.
    invalidate(screen);
}

// ---- signals ------------------------------------------------------------------

void TerminalPlatform::handle_signals(bool may_throw) {
    drain_wake_pipe();
    if (pending_signals.suspend) suspend();
    if (pending_signals.resumed) {
        // Continued after a stop we did not make ourselves.
        pending_signals.resumed = 0;
        enter_terminal();
        update_size();
        repaint();
    }
    if (pending_signals.resized) {
        pending_signals.resized = 0;
        update_size();
        repaint();
    }
    // A hang-up is reported as SIGHUP unless a quit signal is already pending.
    if (hung_up && !pending_signals.quit) pending_signals.quit = SIGHUP;
    // Only with may_throw is the quit consumed: it is kept for ending_signal, cleared and thrown
    // to unwind the program.
    if (may_throw && pending_signals.quit) {
        signal_that_ended = pending_signals.quit;
        pending_signals.quit = 0;
        throw QuitRequest{};
    }
}

void TerminalPlatform::suspend() {
    pending_signals.suspend = 0;
    leave_terminal();
    // The terminal is restored before the stop and re-entered after it, so the resumed flag raised
    // on continuing is cleared here rather than handled twice.
    stop_process();
    pending_signals.resumed = 0;
    enter_terminal();
    update_size();
    repaint();
}

// ---- keyboard -------------------------------------------------------------------

void TerminalPlatform::read_input() {
    char buffer[4096];
    for (;;) {
        pollfd fds[1] = {{in_fd, POLLIN, 0}};
        // A zero-timeout poll: the loop reads only input that is already waiting.
        if (poll(fds, 1, 0) <= 0) return;
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            hung_up = true;
            return;
        }
        ssize_t n = read(in_fd, buffer, sizeof buffer);
        if (n > 0) {
            decoder.feed(buffer, static_cast<size_t>(n), monotonic_now_us());
            // A short read means the input is drained; a full buffer loops to read more.
            if (static_cast<size_t>(n) < sizeof buffer) return;
        } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            return;
        } else {
            hung_up = true;  // readable, yet nothing: end of input
            return;
        }
    }
}

bool TerminalPlatform::key_waiting() {
    handle_signals(true);
    read_input();
    decoder.expire(monotonic_now_us());
    // Signals are checked again after reading, so one that arrived during the read is acted on
    // before the answer.
    handle_signals(true);
    return !decoder.keys.empty();
}

KeyCode TerminalPlatform::next_key() {
    break_wait_chain(wait_chain);
    for (;;) {
        handle_signals(true);
        read_input();
        uint64_t now = monotonic_now_us();
        decoder.expire(now);
        if (!decoder.keys.empty()) break;
        // While waiting, blinking cells are redrawn whenever the phase has turned since the last
        // frame.
        if (has_blink && blink_on(now) != shown_blink_on) {
            CellGrid cells;
            std::memcpy(cells, last_cells, sizeof cells);
            present(cells, last_cursor);
        }
        uint64_t deadline = decoder.pending_deadline_us();
        if (has_blink) {
            // The next blink toggle: at now = 600'000 µs it is (2 + 1) × 266'667 = 800'001. The
            // wait ends at the sooner of this and the decoder's deadline, where 0 means none.
            uint64_t toggle = (now / blink_half_period_us + 1) * blink_half_period_us;
            if (deadline == 0 || toggle < deadline) deadline = toggle;
        }
        wait_until(deadline, true);
    }
    DecodedKey key = decoder.keys.front();
    decoder.keys.pop_front();
    // On the Linux console, shift is read from the console itself; elsewhere it comes from what
    // the decoder saw in the key's sequence.
    last_shift = linux_console ? console_shift_held(in_fd) : key.shift;
    return key.key;
}

// ---- time -------------------------------------------------------------------------

// Sleeps until the deadline (0: none) or, with watch_input, until input
// arrives; a signal wakes it early to handle it.
void TerminalPlatform::wait_until(uint64_t deadline_us, bool watch_input) {
    for (;;) {
        uint64_t now = monotonic_now_us();
        // A deadline of 0 never expires.
        if (deadline_us != 0 && now >= deadline_us) return;
        pollfd fds[2] = {{wake_fd, POLLIN, 0}, {in_fd, POLLIN, 0}};
        timespec left{};
        timespec* timeout = nullptr;
        if (deadline_us != 0) {
            uint64_t us = deadline_us - now;
            left.tv_sec = static_cast<time_t>(us / 1'000'000);
            left.tv_nsec = static_cast<long>(us % 1'000'000) * 1000;
            timeout = &left;
        }
        // Without input watching, only the wake pipe is polled.
        int ready = ppoll(fds, watch_input ? 2 : 1, timeout, nullptr);
        // A wake byte or an interrupted call runs handle_signals, which may throw QuitRequest out
        // of the wait.
        if (ready > 0 && (fds[0].revents & POLLIN)) handle_signals(true);
        // Any event on the input, including a hang-up, ends the wait so the caller can read it.
        if (watch_input && ready > 0 && fds[1].revents) return;
        if (ready < 0 && errno == EINTR) handle_signals(true);
    }
}

void TerminalPlatform::wait_ms(unsigned ms) {
    handle_signals(true);
    // Watches no input, so keys never cut this wait short.
    wait_until(chain_wait_ms(wait_chain, monotonic_now_us(), ms), false);
}

// The display's retrace: the next boundary of a 60 Hz frame grid.
void TerminalPlatform::wait_frame() {
    handle_signals(true);
    // The index of the next 60 Hz boundary: at 20'000 µs it is 1 + 1 = 2, which starts at
    // (2'000'000 + 59) / 60 = 33'334 µs.
    uint64_t frame = monotonic_now_us() * 60 / frame_us_numerator + 1;
    wait_until(chain_wait_until(wait_chain, (frame * frame_us_numerator + 59) / 60), false);
}

// ---- speaker ------------------------------------------------------------------------

void TerminalPlatform::tone_on(unsigned hz) {
#ifdef LORIVANE_HAVE_ALSA
    // ALSA is used while it works; once failed() is true, the console speaker, the console bell
    // and the plain bell take over in that order.
    if (alsa && !alsa->failed()) {
        alsa->start(hz);
        return;
    }
#endif
    if (console_tone && console_speaker(out_fd, hz)) return;
    if (linux_console && !over_ssh) {
        // The console's bell at the tone's frequency, for the program's 100 ms.
        write_out("\x1b[10;" + std::to_string(hz) + "]\x1b[11;100]\a");
        return;
    }
    // Elsewhere the terminal bell rings for every tone.
    write_out("\a");
}

void TerminalPlatform::tone_off() {
#ifdef LORIVANE_HAVE_ALSA
    if (alsa && !alsa->failed()) {
        alsa->stop();
        return;
    }
#endif
    // A bell needs no stopping; only the console speaker is switched off.
    if (console_tone) console_speaker(out_fd, 0);
}
}  // namespace

std::unique_ptr<Platform> open_terminal_platform(std::string& error) {
    termios modes;
    // Both standard streams must be terminals; the input's modes are read now so that
    // leave_terminal can restore them.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &modes) != 0) {
        error = "lorivane: standard input and output must be a terminal";
        return nullptr;
    }
    auto backend = std::make_unique<TerminalPlatform>(STDIN_FILENO, STDOUT_FILENO, modes);
    // On failure, start has already filled in error.
    if (!backend->start(error)) return nullptr;
    return backend;
}

// Zero unless a quit signal or a hang-up ended the program through QuitRequest.
int ending_signal() { return signal_that_ended; }
