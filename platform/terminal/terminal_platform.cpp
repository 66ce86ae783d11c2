#include "platform/terminal/terminal_platform.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

#include "platform/host.h"
#include "platform/terminal/linux_console.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_writer.h"
#include "platform/terminal/terminfo.h"
#include "platform/terminal/tone_fallback.h"
#include "platform/wait_chain.h"
#ifdef LORIVANE_HAVE_ALSA
#include "platform/terminal/tone_alsa.h"
#endif

namespace {
int signal_that_ended = 0;

// Shown instead of the grid while the terminal is smaller than 80 x 25.
const char* const too_small_table[] = {
    "Lorivane needs a terminal of at least 80 x 25 characters.",
    "Please make this window larger.",
    nullptr,
};

// Every mouse tracking mode and the SGR report form.
const std::string mouse_off = "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l";

constexpr uint64_t blink_half_period_us = 266'667;  // about 1.9 blinks a second
constexpr uint64_t frame_us_numerator = 1'000'000;  // 60 frames a second
constexpr uint64_t query_timeout_us = 200'000;
constexpr uint64_t query_timeout_over_ssh_us = 1'000'000;
// A reply to the start-up queries longer than this is no reply: dropped.
constexpr size_t longest_reply = 4096;
// Waits wake at least this often, so that the time of a stop from outside
// (SIGSTOP, which no handler sees) is known to within it.
constexpr uint64_t longest_sleep_us = 100'000;
// How long the way out waits for a terminal that does not read.
constexpr uint64_t exit_write_timeout_us = 200'000;

bool locale_is_utf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = current ? current : "C";
    std::setlocale(LC_CTYPE, "");
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

// terminfo strings may carry padding ("$<5>"), which is for real terminals
// of old and must not reach a modern one.
std::string without_padding(std::string s) {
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
    std::string pasted_text() override { return last_paste; }
    void wait_ms(unsigned ms) override;
    void wait_frame() override;
    void check_quit() override { handle_signals(true); }
    uint64_t monotonic_us() override { return monotonic_now_us(); }
    int64_t wall_clock_seconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    uint64_t unseen_us() override { return unseen_total_us; }
    void tone_on(unsigned hz) override;
    void tone_off() override;

private:
    // ---- terminal modes
    void enter_terminal(bool drop_typeahead = false);
    void leave_terminal();
    void query_terminal();
    void choose_output();
    void choose_colours(TerminalFamily family, const std::string& term);
    void choose_glyphs();
    std::string restore_sequence() const;
    void write_out(const std::string& bytes);
    void write_before_deadline(const std::string& bytes);
    bool quitting() const { return pending_signals.quit != 0 || signal_that_ended != 0; }
    void update_size();
    // ---- signals and input
    void handle_signals(bool may_throw);
    void suspend();
    void repaint();
    void read_input();
    void take_input(const char* bytes, size_t n);
    void wait_until(uint64_t deadline_us, bool watch_input);
    void wait_for_room();
    void drop_typed_keys(size_t kept);
    void show_too_small_notice();
    bool blink_on(uint64_t now) const { return (now / blink_half_period_us) % 2 == 0; }

    int in_fd, out_fd;
    termios original_modes;
    int wake_fd = -1;
    TerminalDescription description;
    WriterOptions options;
    TerminalScreen screen;
    KeyDecoder decoder;
    TerminalReplies replies;
    std::string unfinished_reply;  // the start of a reply whose end is yet to come
    GlyphSet glyphs;
    std::string acs_setup;     // readies the alternate character set (enacs)
    bool shape_armed = false;  // the crash restore knows the cursor shape changed
    bool monochrome = false;
    bool linux_console = false;
    bool over_ssh = false;
    bool hung_up = false;
    bool in_terminal = false;

    int rows = grid_rows, columns = grid_columns;
    CellGrid last_cells{};
    CursorState last_cursor;
    bool have_last = false;
    bool has_blink = false;
    bool shown_blink_on = true;

    bool last_shift = false;
    std::string last_paste;
    bool waiting_for_room = false;
    uint64_t unseen_total_us = 0;  // suspended, stopped or under the too-small notice
    uint64_t awake_us = 0;         // when the program was last known to run, not stopped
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
    decoder.esc_timeout_us = esc_timeout_from(std::getenv("ESCDELAY"), over_ssh || env_set("SSH_TTY"));
    if (!description.known) {
        description.enter_alternate = "\x1b[?1049h";
        description.exit_alternate = "\x1b[?1049l";
    }

    awake_us = monotonic_now_us();
    wake_fd = install_signal_handlers();
    if (wake_fd < 0) {
        error = "lorivane: cannot set up signal handling";
        return false;
    }
    prctl(PR_SET_TIMERSLACK, 1ul);  // waits end on time, not up to 50 us late
    enter_terminal(true);
    update_size();

    query_terminal();
    choose_output();

#ifdef LORIVANE_HAVE_ALSA
    // Over ssh the sound card is the remote machine's: the terminal bell it is.
    if (!over_ssh) {
        const char* device = std::getenv("LORIVANE_ALSA_DEVICE");
        alsa = std::make_unique<AlsaTone>(device && *device ? device : "default");
    }
#endif
    console_tone = linux_console && !over_ssh;
    return true;
}

TerminalPlatform::~TerminalPlatform() {
    tone_off();
#ifdef LORIVANE_HAVE_ALSA
    alsa.reset();
#endif
    leave_terminal();
    remove_signal_handlers();
}

// Asks the terminal what it is and can do. Every terminal answers the
// primary device attributes, asked last, so their answer ends the wait;
// keys typed meanwhile go on to the key decoder.
void TerminalPlatform::query_terminal() {
    write_out(linux_console ? startup_queries_plain : startup_queries);
    uint64_t give_up = monotonic_now_us() + (over_ssh ? query_timeout_over_ssh_us : query_timeout_us);
    while (!replies.round_over && !hung_up && monotonic_now_us() < give_up) {
        pollfd fds[1] = {{in_fd, POLLIN, 0}};
        int left_ms = static_cast<int>((give_up - monotonic_now_us() + 999) / 1000);
        if (poll(fds, 1, left_ms) <= 0) continue;
        char buffer[1024];
        ssize_t n = read(in_fd, buffer, sizeof buffer);
        if (n > 0) {
            take_input(buffer, static_cast<size_t>(n));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            hung_up = true;
        }
    }
}

// Colours, cursor shapes, glyphs and frames as far as the terminal takes them.
void TerminalPlatform::choose_output() {
    std::string term = std::getenv("TERM") ? std::getenv("TERM") : "";
    TerminalFamily family = terminal_family(replies, term);
    choose_colours(family, term);
    options.synchronized = replies.synchronized_output;
    options.background_erase = description.background_erase;
    if (linux_console) {
        options.underline_cursor = "\x1b[?2c";
        options.block_cursor = "\x1b[?6c";
    } else if (takes_cursor_style(description.cursor_style, family)) {
        options.underline_cursor = "\x1b[4 q";  // steady underline
        options.block_cursor = "\x1b[2 q";      // steady block
    }
    choose_glyphs();
    arm_crash_restore(out_fd, restore_sequence(), original_modes);
}

void TerminalPlatform::choose_colours(TerminalFamily family, const std::string& term) {
    ColourEvidence evidence;
    evidence.no_color = env_set("NO_COLOR");
    evidence.colorterm = std::getenv("COLORTERM") ? std::getenv("COLORTERM") : "";
    evidence.terminfo_known = description.known;
    evidence.terminfo_colours = description.colours;
    // A Linux console reached over ssh still has the PC's palette.
    evidence.linux_console = linux_console || term.rfind("linux", 0) == 0;
    evidence.family = family;
    evidence.reported_colours = replies.colours;
    options.depth = choose_colour_depth(evidence);
    monochrome = options.depth == ColourDepth::none;
}

void TerminalPlatform::choose_glyphs() {
    std::set<char32_t> font;
    if (!locale_is_utf8()) {
        bool has_acs = !description.enter_acs.empty() && !description.exit_acs.empty();
        glyphs = ascii_glyphs(has_acs ? description.alternate_chars : "");
        if (has_acs) {
            options.enter_acs = without_padding(description.enter_acs);
            options.exit_acs = without_padding(description.exit_acs);
            acs_setup = without_padding(description.enable_acs);
            write_out(acs_setup);
        }
    } else if (linux_console && console_font_code_points(out_fd, font)) {
        glyphs = utf8_glyphs([&font](char32_t cp) { return font.count(cp) != 0; });
    } else {
        glyphs = default_glyphs();
    }
    options.glyphs = &glyphs;
}

// What puts the terminal back as the program found it, less the modes.
std::string TerminalPlatform::restore_sequence() const {
    std::string bytes;
    if (options.synchronized) bytes += "\x1b[?2026l";
    bytes += "\x1b[?2004l";  // bracketed paste off
    bytes += options.exit_acs;
    bytes += "\x1b[0m";
    if (linux_console)
        bytes += "\x1b[?0c\x1b[10]\x1b[11]";
    else if (screen.shape_changed)
        bytes += "\x1b[0 q";  // the user's own cursor style
    bytes += "\x1b[?25h\x1b[?7h";
    bytes += without_padding(description.exit_alternate);
    return bytes;
}

// Keys typed before the program started are dropped; on a resume they are
// kept, since the user may type as soon as the screen is back (and a late
// SIGCONT may bring the program here a second time).
void TerminalPlatform::enter_terminal(bool drop_typeahead) {
    termios raw = original_modes;
    // Keys arrive one by one and unechoed; reads never block. ISIG stays on,
    // so Ctrl-C and Ctrl-Z reach the signal handlers.
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(in_fd, drop_typeahead ? TCSAFLUSH : TCSADRAIN, &raw);

    arm_crash_restore(out_fd, restore_sequence(), original_modes);

    // Alternate screen, no automatic wrap (the last cell of a row never moves
    // the cursor on), cursor hidden until the grid shows one. Mouse tracking
    // another program left on is switched off; pastes come bracketed.
    write_out(without_padding(description.enter_alternate) + "\x1b[?7l\x1b[?25l" + mouse_off + "\x1b[?2004h" +
              acs_setup);
    invalidate(screen);
    screen.cursor.shape = CursorShape::hidden;
    in_terminal = true;
}

void TerminalPlatform::leave_terminal() {
    if (!in_terminal) return;
    in_terminal = false;
    if (console_tone) console_speaker(out_fd, 0);
    write_out(restore_sequence());
    // Draining the output could wait for ever on a terminal that stopped reading.
    tcsetattr(in_fd, quitting() ? TCSANOW : TCSAFLUSH, &original_modes);
    disarm_crash_restore();
}

// Blocks while the terminal takes the bytes: output paced by the terminal
// is how a frame keeps step with it. A quit signal ends the wait, since a
// terminal that stopped reading (a paused tmux pane, a frozen link) would
// otherwise hold the program in write() until it reads again.
void TerminalPlatform::write_out(const std::string& bytes) {
    if (quitting()) {
        write_before_deadline(bytes);
        return;
    }
    size_t done = 0;
    while (done < bytes.size() && !hung_up) {
        // A signal cuts a blocked write short (EINTR, or fewer bytes written):
        // on a quit, the rest gets the short wait of the way out.
        if (pending_signals.quit) {
            write_before_deadline(bytes.substr(done));
            return;
        }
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

// On the way out: what the terminal takes within a short time, without
// blocking, so that a terminal that stopped reading cannot keep the program.
void TerminalPlatform::write_before_deadline(const std::string& bytes) {
    const uint64_t deadline = monotonic_now_us() + exit_write_timeout_us;
    const int flags = fcntl(out_fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(out_fd, F_SETFL, flags | O_NONBLOCK);
    size_t done = 0;
    while (done < bytes.size() && !hung_up) {
        ssize_t n = write(out_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN) {
            hung_up = true;
            break;
        }
        uint64_t now = monotonic_now_us();
        if (now >= deadline) break;
        pollfd fds[1] = {{out_fd, POLLOUT, 0}};
        poll(fds, 1, static_cast<int>((deadline - now + 999) / 1000));
    }
    // The flag belongs to the open file the shell shares: put it back.
    if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(out_fd, F_SETFL, flags);
}

void TerminalPlatform::update_size() {
    winsize size{};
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
    if (have_last && screen.valid && cursor == last_cursor && (!has_blink || blink == shown_blink_on) &&
        std::memcmp(cells, last_cells, sizeof last_cells) == 0)
        return;  // the polling loops call this a thousand times a second
    std::memcpy(last_cells, cells, sizeof last_cells);
    last_cursor = cursor;
    have_last = true;
    has_blink = std::any_of(&cells[0][0], &cells[0][0] + grid_rows * grid_columns,
                            [](const Cell& c) { return (c.attr & 0x80) != 0; });
    if (hung_up) return;
    if (rows < grid_rows || columns < grid_columns) {
        // Once the program is ending, its last frames are not worth a wait.
        if (signal_that_ended) return;
        wait_for_room();
        if (pending_signals.quit || hung_up) return;
    }
    if (options.terminal_rows != rows || options.terminal_columns != columns) {
        options.terminal_rows = rows;
        options.terminal_columns = columns;
        invalidate(screen);
    }
    std::string out;
    shown_blink_on = blink;
    render_frame(screen, cells, cursor, blink, options, out);
    if (!out.empty()) write_out(out);
    if (screen.shape_changed && !shape_armed) {
        shape_armed = true;
        arm_crash_restore(out_fd, restore_sequence(), original_modes);
    }
}

// The cursor is left as the terminal has it: hidden after a resume, as it
// was after a resize.
void TerminalPlatform::repaint() {
    screen.valid = false;
    if (!have_last) return;
    have_last = false;  // present() must not take the unchanged-grid shortcut
    CellGrid cells;
    std::memcpy(cells, last_cells, sizeof cells);
    present(cells, last_cursor);
}

void TerminalPlatform::show_too_small_notice() {
    std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
    int lines = 0;
    while (too_small_table[lines]) ++lines;
    int top = std::max(1, (rows - lines) / 2 + 1);
    for (int i = 0; i < lines && top + i <= rows; ++i) {
        std::string text = too_small_table[i];
        if (static_cast<int>(text.size()) > columns) text.resize(static_cast<size_t>(columns));
        int left = (columns - static_cast<int>(text.size())) / 2 + 1;
        out += "\x1b[" + std::to_string(top + i) + ";" + std::to_string(left) + "H" + text;
    }
    write_out(out);
    invalidate(screen);
    screen.sgr = SgrState{};
    screen.cursor.shape = CursorShape::hidden;
}

// Shows the notice and waits for a resize to at least 80 x 25, a quit signal
// or a hang-up. A suspend in between comes back to this same wait, which
// alone takes the resizes; the keys typed meanwhile are dropped, since they
// were typed at a screen the user could not see. The span counts as unseen.
void TerminalPlatform::wait_for_room() {
    waiting_for_room = true;
    uint64_t since = monotonic_now_us();
    const size_t typed_before = decoder.keys.size();
    show_too_small_notice();
    while (!pending_signals.quit && !hung_up) {
        pollfd fds[2] = {{wake_fd, POLLIN, 0}, {in_fd, POLLIN, 0}};
        poll(fds, 2, -1);
        drop_typed_keys(typed_before);
        drain_wake_pipe();
        // A key alone leaves the notice as it is.
        bool redraw = pending_signals.suspend || pending_signals.resumed || pending_signals.resized;
        if (pending_signals.suspend) suspend();
        if (pending_signals.resumed) {
            pending_signals.resumed = 0;
            enter_terminal();
        }
        pending_signals.resized = 0;
        update_size();
        if (rows >= grid_rows && columns >= grid_columns) break;
        if (redraw) show_too_small_notice();
    }
    drop_typed_keys(typed_before);
    unseen_total_us += monotonic_now_us() - since;
    waiting_for_room = false;
}

void TerminalPlatform::drop_typed_keys(size_t kept) {
    read_input();
    if (decoder.keys.size() > kept) decoder.keys.resize(kept);
}

// ---- signals ------------------------------------------------------------------

void TerminalPlatform::handle_signals(bool may_throw) {
    drain_wake_pipe();
    if (pending_signals.suspend) suspend();
    if (pending_signals.resumed) {
        // Continued after a stop we did not make ourselves (SIGSTOP): the
        // time since the program last ran was not seen, as after Ctrl-Z.
        pending_signals.resumed = 0;
        unseen_total_us += monotonic_now_us() - awake_us;
        enter_terminal();
        update_size();
        repaint();
    }
    if (pending_signals.resized) {
        pending_signals.resized = 0;
        update_size();
        repaint();
    }
    if (hung_up && !pending_signals.quit) pending_signals.quit = SIGHUP;
    awake_us = monotonic_now_us();
    if (may_throw && pending_signals.quit) {
        signal_that_ended = pending_signals.quit;
        pending_signals.quit = 0;
        throw QuitRequest{};
    }
}

// Under the too-small notice the wait for room repaints once there is room.
void TerminalPlatform::suspend() {
    pending_signals.suspend = 0;
    uint64_t since = monotonic_now_us();
    leave_terminal();
    stop_process();
    pending_signals.resumed = 0;
    enter_terminal();
    if (waiting_for_room) return;
    unseen_total_us += monotonic_now_us() - since;
    update_size();
    repaint();
}

// ---- keyboard -------------------------------------------------------------------

void TerminalPlatform::read_input() {
    char buffer[4096];
    for (;;) {
        pollfd fds[1] = {{in_fd, POLLIN, 0}};
        if (poll(fds, 1, 0) <= 0) return;
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            hung_up = true;
            return;
        }
        ssize_t n = read(in_fd, buffer, sizeof buffer);
        if (n > 0) {
            take_input(buffer, static_cast<size_t>(n));
            if (static_cast<size_t>(n) < sizeof buffer) return;
        } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            return;
        } else {
            hung_up = true;  // readable, yet nothing: end of input
            return;
        }
    }
}

// Answers to the start-up queries, also those that come after the round
// gave up on them (a slow link), are taken out, so that a version name never
// turns into keys. A reply split across reads waits for its terminator; one
// that grows to longest_reply without it is dropped whole. A lone Esc goes on
// to the key decoder, which times it.
void TerminalPlatform::take_input(const char* bytes, size_t n) {
    if (replies.round_over && unfinished_reply.empty()) {
        decoder.feed(bytes, n, monotonic_now_us());
        return;
    }
    unfinished_reply.append(bytes, n);
    std::string keys = take_replies(unfinished_reply, replies);
    const std::string& rest = unfinished_reply;
    bool reply_begun = rest.size() >= 2 && rest[0] == '\x1b' && (rest[1] == 'P' || rest[1] == '[');
    if (!reply_begun) {
        keys += rest;
        unfinished_reply.clear();
    } else if (rest.size() >= longest_reply) {
        unfinished_reply.clear();
    }
    decoder.feed(keys.data(), keys.size(), monotonic_now_us());
}

bool TerminalPlatform::key_waiting() {
    handle_signals(true);
    read_input();
    decoder.expire(monotonic_now_us());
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
        if (has_blink && blink_on(now) != shown_blink_on) {
            CellGrid cells;
            std::memcpy(cells, last_cells, sizeof cells);
            present(cells, last_cursor);
        }
        uint64_t deadline = decoder.pending_deadline_us();
        if (has_blink) {
            uint64_t toggle = (now / blink_half_period_us + 1) * blink_half_period_us;
            if (deadline == 0 || toggle < deadline) deadline = toggle;
        }
        wait_until(deadline, true);
    }
    DecodedKey key = decoder.keys.front();
    decoder.keys.pop_front();
    last_paste = std::move(key.pasted);
    last_shift = linux_console ? console_shift_held(in_fd) : key.shift;
    return key.key;
}

// ---- time -------------------------------------------------------------------------

// Sleeps until the deadline (0: none) or, with watch_input, until input
// arrives; a signal wakes it early to handle it.
void TerminalPlatform::wait_until(uint64_t deadline_us, bool watch_input) {
    for (;;) {
        uint64_t now = monotonic_now_us();
        if (deadline_us != 0 && now >= deadline_us) return;
        pollfd fds[2] = {{wake_fd, POLLIN, 0}, {in_fd, POLLIN, 0}};
        uint64_t us = deadline_us != 0 ? std::min(deadline_us - now, longest_sleep_us) : longest_sleep_us;
        timespec left{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000) * 1000};
        awake_us = now;
        int ready = ppoll(fds, watch_input ? 2 : 1, &left, nullptr);
        if (ready > 0 && (fds[0].revents & POLLIN)) handle_signals(true);
        if (watch_input && ready > 0 && fds[1].revents) return;
        if (ready < 0 && errno == EINTR) handle_signals(true);
    }
}

void TerminalPlatform::wait_ms(unsigned ms) {
    handle_signals(true);
    wait_until(chain_wait_ms(wait_chain, monotonic_now_us(), ms), false);
}

// The display's retrace: the next boundary of a 60 Hz frame grid.
void TerminalPlatform::wait_frame() {
    handle_signals(true);
    uint64_t frame = monotonic_now_us() * 60 / frame_us_numerator + 1;
    wait_until(chain_wait_until(wait_chain, (frame * frame_us_numerator + 59) / 60), false);
}

// ---- speaker ------------------------------------------------------------------------

void TerminalPlatform::tone_on(unsigned hz) {
#ifdef LORIVANE_HAVE_ALSA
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
    if (tone_fallback(hz) == ToneFallback::bell) write_out("\a");
}

void TerminalPlatform::tone_off() {
#ifdef LORIVANE_HAVE_ALSA
    if (alsa && !alsa->failed()) {
        alsa->stop();
        return;
    }
#endif
    if (console_tone) console_speaker(out_fd, 0);
}
}  // namespace

std::unique_ptr<Platform> open_terminal_platform(std::string& error) {
    termios modes;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &modes) != 0) {
        error = "lorivane: standard input and output must be a terminal";
        return nullptr;
    }
    auto backend = std::make_unique<TerminalPlatform>(STDIN_FILENO, STDOUT_FILENO, modes);
    if (!backend->start(error)) return nullptr;
    return backend;
}

int ending_signal() { return signal_that_ended; }
