/*
 * Draws a progress page full-screen and lets the user turn between the pages. run_progress_screens
 * loops: it reads the shown page from the journal at the current clock, draws it with
 * draw_progress_screen, waits for a key and moves the index. Each turn therefore shows the journal
 * as it stands at that moment.
 */
#include "progress/progress_screen.h"

#include <cstdio>

#include "dialogs/exercise_screen.h"
#include "progress/progress_chart.h"
#include "screen/boxes.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {
// The page sits in a double frame from row 2 to row 24, its lines from
// column 3; the status line is row 25.
constexpr int frame_top = 2;
// Covers rows 2 to 24, so the 21 page lines from row 3 end at row 23, inside the bottom border.
constexpr int frame_height = 23;
constexpr int first_line_row = 3;
constexpr int line_column = 3;

const char status_keys[] = "~1f\x1b \x1a ~17- Other exercise   ~1fEsc ~17- Back to the menu";

void draw_status_line(int number, int count) {
    fill_rect(1, grid_rows, grid_columns, 1, role_attr(Role::quiz_status), ' ');
    put_markup(1, grid_rows, status_keys);
    char page[32];
    const int length = std::snprintf(page, sizeof page, "Page %d of %d ", number, count);
    // Placing the text at grid_columns + 1 − length right-aligns it, and its trailing space keeps
    // a gap from the edge.
    put_text(grid_rows, grid_columns + 1 - length, role_attr(Role::quiz_status), page);
}

// Solid bars in the chart colour, shaded ones in the colour of results that
// do not count.
uint8_t cell_attr(uint8_t ch) {
    // Colour follows the character alone, so a block byte anywhere on the page takes a bar colour.
    if (ch == full_block || ch == lower_half) return role_attr(Role::chart_bar);
    if (ch == shaded_block || ch == light_shade) return role_attr(Role::chart_shaded);
    return role_attr(Role::dialog);
}

void draw_page_line(int row, const std::string& line) {
    // Lines longer than page_width are cut so that they cannot run over the right border.
    for (size_t i = 0; i < line.size() && i < page_width; ++i) {
        const auto ch = static_cast<uint8_t>(line[i]);
        put_cell(line_column + static_cast<int>(i), row, cell_attr(ch), ch);
    }
}

void draw_title(const std::string& title) {
    const std::string text = " Progress: " + title + " ";
    put_text_centred(frame_top, 1, grid_columns, role_attr(Role::dialog), text.c_str());
}
}  // namespace

void draw_progress_screen(const ProgressPage& page, int number, int count) {
    wait_retrace();
    draw_backdrop();
    fill_rect(1, frame_top, grid_columns, frame_height, role_attr(Role::dialog), ' ');
    draw_box(1, frame_top, grid_columns, frame_height, role_attr(Role::dialog), double_frame);
    draw_title(page.title);
    for (size_t i = 0; i < page.lines.size() && i < page_lines; ++i)
        draw_page_line(first_line_row + static_cast<int>(i), page.lines[i]);
    draw_status_line(number, count);
}

ProgressPage read_progress_page(int index, int64_t now) { return progress_page_from(journal, index, now); }

void run_progress_screens() {
    const int count = progress_page_count;
    int shown = 0;
    for (;;) {
        draw_progress_screen(read_progress_page(shown, platform().wall_clock_seconds()), shown + 1, count);
        read_key(true);
        if (key_scan == scan_esc) break;
        if (key_scan == scan_right || key_scan == scan_pgdn || key_char == ' ') shown = (shown + 1) % count;
        // Adding count before subtracting keeps the index from going negative: pressing left on
        // page 1 turns to page 3.
        if (key_scan == scan_left || key_scan == scan_pgup) shown = (shown + count - 1) % count;
    }
    // The pages were drawn over the menu, so the menu must be redrawn.
    redraw_flag = true;
}
