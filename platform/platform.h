#pragma once
// The seam between the program and the machine it runs on. Everything above
// this layer sees an 80 x 25 grid of cells, PC-style key codes, a millisecond
// clock and a speaker; each backend (terminal, scripted) implements it once.

#include <cstdint>
#include <string>

constexpr int grid_columns = 80;
constexpr int grid_rows = 25;

// One character cell: a code-page-437 character and a PC attribute byte
// (background in the high nibble, foreground in the low one, bit 7 blink).
struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

using CellGrid = Cell[grid_rows][grid_columns];

enum class CursorShape : uint8_t { hidden, underline, block };

struct CursorState {
    CursorShape shape = CursorShape::hidden;
    int column = 1;  // 1-based
    int row = 1;     // 1-based
    bool operator==(const CursorState&) const = default;
};

// A key as the PC keyboard service reports it.
struct KeyCode {
    uint8_t scan = 0;
    uint8_t ch = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Display. present() shows the grid and cursor as they are now; the
    // screen layer calls it whenever the program is about to block.
    virtual void present(const CellGrid& cells, const CursorState& cursor) = 0;
    virtual bool monochrome_display() = 0;
    virtual int display_columns() = 0;

    // Keyboard.
    virtual bool key_waiting() = 0;
    virtual KeyCode next_key() = 0;  // waits for a key
    virtual bool shift_down() = 0;
    // The text of the paste key (pc_key::paste) next_key() last returned, in
    // code page 437 without control characters. A backend without pastes
    // keeps the default.
    virtual std::string pasted_text() { return {}; }

    // Time. monotonic_us never runs backwards.
    //
    // Waits chain (platform/wait_chain.h): a wait that starts within
    // wait_chain_slack_us of the previous wait's deadline counts from that
    // deadline, not from the clock, so the time spent drawing and presenting
    // between two waits is not added to the second. This is what makes a
    // flash last exactly its milliseconds from the frame boundary that
    // wait_frame() ended on. Reading a key breaks the chain. Every backend
    // keeps it, the scripted one included.
    virtual void wait_ms(unsigned ms) = 0;
    virtual void wait_frame() = 0;  // the vertical-retrace wait: until the next frame boundary
    virtual uint64_t monotonic_us() = 0;
    virtual int64_t wall_clock_seconds() = 0;
    // Monotonic time during which the user could not see the grid (the
    // program suspended, a window too small for it). Never runs backwards; a
    // backend whose grid is always visible keeps the default.
    virtual uint64_t unseen_us() { return 0; }

    // Speaker.
    virtual void tone_on(unsigned hz) = 0;
    virtual void tone_off() = 0;

    // Throws QuitRequest when the program has been asked to end. Work that
    // runs long without blocking (loading a large text) calls it between
    // blocks, so that Ctrl-C takes effect at once. A backend without
    // requests of its own keeps the default.
    virtual void check_quit() {}
};

// The program-wide backend. Exactly one is installed at a time.
Platform& platform();
void install_platform(Platform* backend);

// The PC tick clock: 18.2 ticks per second from the monotonic clock.
uint32_t tick_count();
// The tick clock with the time the grid was unseen taken out: what the user
// could spend looking at the screen.
uint32_t visible_tick_count();

// Thrown out of a blocking call when the user or the system asks the program
// to end (Ctrl-C, SIGTERM, SIGHUP). The shell catches it and runs its exit
// steps, exactly as after "Y" to the quit question.
struct QuitRequest {};
