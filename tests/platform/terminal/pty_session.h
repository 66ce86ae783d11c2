#pragma once
// Runs a program in a pseudo-terminal and reads its screen back through a
// terminal emulator (libvterm), the way a user's terminal would show it.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

struct PtyOptions {
    int rows = 25;
    int columns = 80;
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";
    std::vector<std::pair<std::string, std::string>> env;  // more variables (value "" unsets)
    std::string directory;                                 // working directory; empty: the current one
    bool synchronized_output = false;                      // answer the mode-2026 query as a terminal that has it
    // More answers to give ahead of the emulator's: a query the program
    // sends and what the terminal says to it (e.g. a version name).
    std::vector<std::pair<std::string, std::string>> answers;
    bool silent = false;  // the emulator answers no query (a terminal that never answers)
    // Run the program as a shell runs a job: in a process group of its own
    // under a parent in the same session, so that Ctrl-Z can stop it (the
    // kernel ignores it in a group without such a parent).
    bool job_control = false;
};

struct ScreenCell {
    char32_t glyph = 0;
    int fg = -1;  // palette index; -1 default colour, -2 an RGB colour
    int bg = -1;
    uint32_t fg_rgb = 0, bg_rgb = 0;  // 0xRRGGBB of an RGB colour
    bool bold = false, underline = false, reverse = false;
};

class PtySession {
public:
    PtySession(const std::vector<std::string>& argv, PtyOptions options = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    using Clock = std::chrono::steady_clock;

    void send(const std::string& bytes);
    // Reads the program's output for up to timeout_ms (returns early once
    // something was read).
    void pump(int timeout_ms);
    // Pumps until `ready` holds; false after the timeout.
    bool wait_for(const std::function<bool()>& ready, int timeout_ms = 5000);
    bool wait_for_text(int row, const std::string& text, int timeout_ms = 5000);
    // Sends `key` again (up to `tries` times) until `shown` holds: the
    // program drops keys typed ahead of a key read, and a loaded machine
    // may be slow to reach the read.
    bool send_until(const std::string& key, const std::function<bool()>& shown, int tries = 5, int wait_ms = 2000);

    void resize(int rows, int columns);

    // The screen as the emulator shows it (1-based).
    ScreenCell cell(int column, int row);
    std::string row_text(int row);  // UTF-8
    bool shows(const std::string& text);  // on any row
    bool cursor_visible() const { return cursor_shown; }
    std::pair<int, int> cursor_at();  // column and row, 1-based
    bool alternate_screen() const { return alt_screen; }

    // The terminal modes of the pseudo-terminal, and those it started with.
    termios modes() const;
    termios initial_modes;

    // Exit: the wait status, or -1 when the program has not ended in time.
    // Without read_output the program's output is left unread meanwhile, as
    // a terminal that stopped reading leaves it.
    int wait_exit(int timeout_ms = 5000, bool read_output = true);
    // Waits until the program stops (Ctrl-Z); false after the timeout.
    bool wait_stopped(int timeout_ms = 5000);
    pid_t pid() const { return program; }

    std::string wire;  // every byte the program wrote
    struct Chunk {
        Clock::time_point at;
        size_t end;  // wire offset after this chunk
    };
    std::vector<Chunk> chunks;  // when each piece of the wire arrived

private:
    void feed(const char* bytes, size_t n);

    int master = -1;
    pid_t child = -1;    // the program, or the job-control parent
    pid_t program = -1;  // the program
    int exit_status = -1;
    PtyOptions options;
    VTerm* vt = nullptr;
    VTermScreen* vscreen = nullptr;
    std::string pending_query;
    void answer_queries(const char* bytes, size_t n);

public:
    bool cursor_shown = true;
    bool alt_screen = false;
    int cursor_shape = 1;  // libvterm's: 1 block, 2 underline, 3 bar
};

// True when the bytes are valid UTF-8 without control codes other than ESC,
// and ESC only ever starts a CSI sequence or a terminal capability query:
// what the terminal backend writes.
// With `charset_switches`, the character-set designations and shifts of a
// terminal's alternate character set pass too. Returns the first offence
// in `why`.
bool wire_is_clean(const std::string& wire, std::string& why, bool charset_switches = false);
