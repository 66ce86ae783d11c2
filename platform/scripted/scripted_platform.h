#pragma once
// A backend for tests: keys come from a script, time is virtual and only moves
// when the program waits, tones and cursor changes are recorded, and every
// change of the shown grid is kept as a frame.

#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/us_keyboard.h"
#include "platform/wait_chain.h"

// Thrown out of the program when it asks for a key the script does not have,
// or when virtual time passes the script's limit: a test never hangs.
struct ScriptEnded : std::exception {
    std::string why;
    explicit ScriptEnded(std::string reason) : why(std::move(reason)) {}
    const char* what() const noexcept override { return why.c_str(); }
};

struct ScriptedKey {
    KeyCode key;
    bool shift = false;
    std::optional<uint64_t> due_us;  // none: handed over at the next blocking read
    bool after_present = false;      // pressed the moment the next present() ends
    uint64_t unseen_before_us = 0;   // the grid is unseen this long before the key comes
    std::string pasted;              // the text of a paste key
};

enum class ScriptEvent : uint8_t { present, wait_ms, wait_frame, tone_on, tone_off, key_read };

struct RecordedEvent {
    uint64_t time_us;
    ScriptEvent kind;
    unsigned value;  // ms for wait_ms, Hz for tone_on, scan code for key_read
};

struct Frame {
    uint64_t time_us;
    Cell cells[grid_rows][grid_columns];
    CursorState cursor;
};

class ScriptedPlatform : public Platform {
public:
    // Script. Untimed keys are not "waiting" for polls and flushes: each is
    // handed over when the program next blocks for a key. Timed keys are
    // pressed at their virtual time and can be polled, flushed or read.
    void press(uint8_t scan, uint8_t ch, bool shift = false);
    void press_at(uint64_t due_us, uint8_t scan, uint8_t ch, bool shift = false);
    void type(std::string_view text);  // printable ASCII, US-keyboard scan codes
    // A key pressed as soon as the next frame shows: a typist as fast as the screen.
    void press_after_present(uint8_t scan, uint8_t ch);
    // A paste (pc_key::paste), untimed or pressed at due_us; `text` is what
    // pasted_text() then gives.
    void paste(std::string text, std::optional<uint64_t> due_us = std::nullopt);
    // The user cannot see the grid for `unseen_us` (the program suspended,
    // the window too small), then presses the key.
    void press_after_unseen(uint64_t unseen_us, uint8_t scan, uint8_t ch);
    size_t keys_left() const { return script.size(); }

    // What the program did.
    std::vector<RecordedEvent> events;
    std::vector<Frame> frames;  // one per present() that changed grid or cursor
    // For each key read, the index in `frames` of what was shown while the
    // program waited for it.
    std::vector<size_t> frame_of_key;
    bool record_frames = true;
    Cell shown[grid_rows][grid_columns]{};  // the grid as last presented
    CursorState shown_cursor;
    std::vector<CursorState> cursor_changes;

    uint64_t now_us = 0;
    // Virtual time each present() takes, as writing a frame to a terminal
    // does; the wait chain keeps it out of the waits that follow.
    uint64_t present_cost_us = 0;
    uint64_t time_limit_us = 4ull * 3600 * 1000000;  // four virtual hours
    bool monochrome = false;
    int columns = grid_columns;
    int64_t wall_seconds = 1'000'000'000;
    // The program's quit checks so far, and the one (from 1) that finds a
    // quit request, as after Ctrl-C; 0: none does.
    int quit_checks = 0;
    int quit_at_check = 0;

    void present(const CellGrid& cells, const CursorState& cursor) override;
    bool monochrome_display() override { return monochrome; }
    int display_columns() override { return columns; }
    bool key_waiting() override;
    KeyCode next_key() override;
    bool shift_down() override { return last_shift; }
    std::string pasted_text() override { return last_paste; }
    void wait_ms(unsigned ms) override;
    void wait_frame() override;
    void check_quit() override;
    uint64_t monotonic_us() override { return now_us; }
    int64_t wall_clock_seconds() override { return wall_seconds; }
    uint64_t unseen_us() override { return unseen_total_us; }
    void tone_on(unsigned hz) override;
    void tone_off() override;

private:
    void advance_to(uint64_t time_us);
    void record(ScriptEvent kind, unsigned value) { events.push_back({now_us, kind, value}); }

    std::deque<ScriptedKey> script;
    bool last_shift = false;
    std::string last_paste;
    uint64_t unseen_total_us = 0;
    WaitChain wait_chain;
};
