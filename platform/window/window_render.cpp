/*
 * Turns a grid of character cells into a picture of 0xRRGGBB pixels. render_grid walks every cell
 * and hands each to render_cell with whether its glyph shows in this blink phase and the line the
 * cursor starts on. The phases come from the clock alone, so callers take them from blink_phase
 * and wake at next_blink_change_us. letterbox and draw_answer_cue work on the finished picture.
 */
#include "platform/window/window_render.h"

#include <algorithm>

const uint32_t pc_palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {
// The cursor's scan lines in a 16-line cell, as the PC's BIOS set them.
constexpr int underline_first_line = 14;

void render_cell(const Cell& cell, bool glyph_visible, int cursor_from_line, uint32_t* top_left) {
    // The low four bits pick the foreground from all 16 colours; bits 4 to 6 pick the background
    // from the first eight, as bit 7 is the blink flag.
    uint32_t fore = pc_palette[cell.attr & 0x0F];
    uint32_t back = pc_palette[(cell.attr >> 4) & 0x07];
    for (int y = 0; y < window_font_height; ++y) {
        uint8_t bits = glyph_visible ? window_font[cell.ch][y] : 0;
        // From the cursor's first line down, every pixel takes the foreground colour, even where
        // the glyph is hidden.
        if (y >= cursor_from_line) bits = 0xFF;
        uint32_t* line = top_left + y * window_picture_width;
        // Bit 7 is the leftmost pixel: bits 0x81 light x = 0 and x = 7.
        for (int x = 0; x < window_font_width; ++x) line[x] = (bits & (0x80 >> x)) ? fore : back;
    }
}

// The first scan line the cursor covers in its cell, or past the cell when
// the cursor is not to be drawn now.
int cursor_first_line(const CursorState& cursor, BlinkPhase phase) {
    if (!phase.cursor_on) return window_font_height;
    if (cursor.shape == CursorShape::underline) return underline_first_line;
    if (cursor.shape == CursorShape::block) return 0;
    // Any other shape, hidden among them, draws no cursor.
    return window_font_height;
}
}  // namespace

BlinkPhase blink_phase(uint64_t now_us) {
    // Each phase is on in its even half-periods: at now_us 300000, 300000 / 228571 = 1 turns text
    // off, and 300000 / 114285 = 2 leaves the cursor on.
    return {(now_us / text_blink_half_us) % 2 == 0, (now_us / cursor_blink_half_us) % 2 == 0};
}

uint64_t next_blink_change_us(uint64_t now_us) {
    // The next multiple of each half-period strictly after now_us; a now_us on a boundary gives
    // the following one.
    return std::min((now_us / text_blink_half_us + 1) * text_blink_half_us,
                    (now_us / cursor_blink_half_us + 1) * cursor_blink_half_us);
}

void render_grid(const CellGrid& cells, const CursorState& cursor, BlinkPhase phase, uint32_t* pixels) {
    int cursor_line = cursor_first_line(cursor, phase);
    for (int row = 0; row < grid_rows; ++row) {
        for (int column = 0; column < grid_columns; ++column) {
            const Cell& cell = cells[row][column];
            bool visible = phase.text_on || (cell.attr & 0x80) == 0;
            // The cursor's row and column count from 1, the grid's from 0.
            bool has_cursor = column == cursor.column - 1 && row == cursor.row - 1;
            uint32_t* top_left = pixels + row * window_font_height * window_picture_width + column * window_font_width;
            render_cell(cell, visible, has_cursor ? cursor_line : window_font_height, top_left);
        }
    }
}

PictureRect letterbox(int output_width, int output_height) {
    // An output of 320 x 300 gives fit = min(0.5, 0.75) = 0.5: a 320 x 200 picture at (0, 50),
    // drawn smooth.
    if (output_width < window_picture_width || output_height < window_picture_height) {
        double fit = std::min(static_cast<double>(output_width) / window_picture_width,
                              static_cast<double>(output_height) / window_picture_height);
        int width = std::max(1, static_cast<int>(window_picture_width * fit + 0.5));
        int height = std::max(1, static_cast<int>(window_picture_height * fit + 0.5));
        return {(output_width - width) / 2, (output_height - height) / 2, width, height, true};
    }
    // An output of 1920 x 1080 gives scale = min(3, 2) = 2: a 1280 x 800 picture at (320, 140).
    int scale = std::min(output_width / window_picture_width, output_height / window_picture_height);
    int width = window_picture_width * scale, height = window_picture_height * scale;
    return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

void draw_answer_cue(uint32_t* pixels) {
    for (int y = 0; y < window_picture_height; ++y) {
        // The top and bottom bands span the whole width; the lines between them are coloured only
        // at their left and right edges.
        bool whole_line = y < answer_cue_thickness || y >= window_picture_height - answer_cue_thickness;
        uint32_t* line = pixels + y * window_picture_width;
        for (int x = 0; x < window_picture_width; ++x)
            if (whole_line || x < answer_cue_thickness || x >= window_picture_width - answer_cue_thickness)
                line[x] = answer_cue_colour;
    }
}
