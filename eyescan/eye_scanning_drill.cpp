#include "eyescan/eye_scanning_drill.h"

#include "dialogs/exercise_screen.h"
#include "eyescan/scan_settings.h"
#include "eyescan/scan_wait.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "text/line_index.h"
#include "text/text_document.h"
#include "text/text_view.h"

namespace {
const char* const header_table[] = {
    "~7f          Eye Training          ",
    nullptr,
};

const char status_line[] =
    "~1f   PLUS ~17& ~1fMINUS ~17keys - Change scroll speed.   ~1fESC ~17- Exits eye training drill.   ";

const char* const instructions_table[] = {
    "~71While scanning this file, use ~7f+ ~71to increase and ~7f- ~71to decrease the",
    "speed of the moving box.",
    "",
    "~71Press ~7fSPACE ~71when you're ready to start scanning text.",
    nullptr,
};

const char* const end_table[] = {
    "~71End of file has been reached.",
    " ",
    "Press ~7fSPACE ~71for the main menu.",
    nullptr,
};

// The window: screen rows 9 to 22 between two rules; window row r is screen
// row r + 8, and row 0 (above the window) stands for no line.
constexpr int window_top = 9;
constexpr int window_rows = 14;
constexpr int screen_row_of_row_0 = 8;
constexpr int scroll_row = 7;  // from here on the text scrolls under the box
constexpr uint8_t rule_char = 0xCD;
constexpr unsigned line_change_rest_ms = 200;

struct ScanRun {
    uint8_t text_attr;  // foreground equals background: the text is unseen
    uint8_t box_attr;
    bool changing_line;  // otherwise advancing along the row
    bool running;
    bool escaped;     // ended by Esc rather than by the end of the text
    int drawn_width;  // the box's width when it was last drawn
};

int box_screen_row(const TextDocument& d) { return d.box_row + screen_row_of_row_0; }

int32_t box_line_length(const TextDocument& d) {
    if (d.box_row == 0) return 0;
    return line_index.line_lengths[d.top_line + d.box_row - 1];
}

// Whether the line after the box's line is one of the indexed lines.
bool line_after_box(const TextDocument& d) {
    return static_cast<int64_t>(d.top_line) + d.box_row < static_cast<int64_t>(d.indexed_lines);
}

void show_box(const TextDocument& d, ScanRun& run) {
    fill_attr(d.box_col + 1, box_screen_row(d), scan_box_width, 1, run.box_attr);
    run.drawn_width = scan_box_width;
}

// Hides the box as it was drawn: after a narrower width was chosen the cells
// of the wider box would otherwise stay lit.
void hide_box(const TextDocument& d, const ScanRun& run) {
    fill_attr(d.box_col + 1, box_screen_row(d), run.drawn_width, 1, run.text_attr);
}

void stop_on_esc(ScanRun& run) {
    if (key_scan != scan_esc) return;
    run.running = false;
    run.escaped = true;
}

void draw_drill_screen(uint8_t text_attr) {
    draw_exercise_screen(header_table);
    fill_rect(1, window_top, 80, window_rows, text_attr, ' ');
    fill_rect(1, window_top - 1, 80, 1, role_attr(Role::scan_rule), rule_char);
    fill_rect(1, window_top + window_rows, 80, 1, role_attr(Role::scan_rule), rule_char);
    put_markup(1, 25, status_line);
}

void set_window(TextDocument& d, uint8_t text_attr) {
    set_full_width_window(d, window_top, window_rows, text_attr);
    d.box_col = 0;
    d.box_row = 0;
}

// One step right while the box's last column is short of the line's end
// and of column 80; at the end of the line, a line change or the end.
void advance(TextDocument& d, ScanRun& run) {
    const int last_column = d.box_col + scan_box_width;
    if (last_column < box_line_length(d) && last_column < 80) {
        hide_box(d, run);
        ++d.box_col;
        show_box(d, run);
    } else if (line_after_box(d)) {
        run.changing_line = true;
    } else {
        run.running = false;
    }
}

// The box goes down a row until row 7, then the text scrolls up under it
// until the last 14 lines are in view, and then it goes down again.
void change_line(TextDocument& d, ScanRun& run) {
    scan_wait(line_change_rest_ms, false);
    stop_on_esc(run);
    if (d.box_row > 0) hide_box(d, run);
    if (d.box_row < scroll_row || static_cast<int64_t>(d.top_line) + window_rows == d.indexed_lines) {
        ++d.box_row;
    } else {
        ++d.top_line;
        draw_text_page(d);
    }
    d.box_col = 0;
    show_box(d, run);
    if (run.running) {
        scan_wait(line_change_rest_ms, false);
        stop_on_esc(run);
    }
    run.changing_line = false;
}
}  // namespace

ScanOutcome run_eye_scanning_drill() {
    TextDocument& d = text_document;
    ScanRun run{};
    run.text_attr = role_attr(Role::scan_text);
    run.box_attr = role_attr(Role::scan_box);
    draw_drill_screen(run.text_attr);
    set_window(d, run.text_attr);
    ask(0, 0, role_attr(Role::dialog), instructions_table, " ");  // Esc starts the drill too
    draw_text_page(d);
    show_scan_rate();

    const uint64_t start_us = platform().monotonic_us() - platform().unseen_us();
    run.running = true;
    while (run.running) {
        if (run.changing_line)
            change_line(d, run);
        else
            advance(d, run);
        if (run.running) {
            scan_wait(scan_step_ms, true);
            stop_on_esc(run);
        }
    }

    const uint64_t end_us = platform().monotonic_us() - platform().unseen_us();
    const ScanOutcome outcome{static_cast<int64_t>((end_us - start_us) / 1000000), int64_t{d.top_line} + d.box_row};
    fill_rect(1, window_top, 80, window_rows, run.text_attr, ' ');
    if (!run.escaped) ask(0, 0, role_attr(Role::dialog), end_table, " ");
    return outcome;
}
