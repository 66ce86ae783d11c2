#pragma once
// Draws the grid as the PC's text mode did: 8 x 16 glyphs, the 16 colours,
// blinking cells and the hardware cursor, into a 640 x 400 picture. Nothing
// here knows the window system; the window backend shows the picture scaled.

#include <cstdint>

#include "platform/platform.h"
#include "platform/window/window_font.h"

constexpr int window_picture_width = grid_columns * window_font_width;  // 640
constexpr int window_picture_height = grid_rows * window_font_height;   // 400

// 0xRRGGBB of each PC colour.
extern const uint32_t pc_palette[16];

// The blink phases at a moment. The PC's display toggled blinking cells every
// 16 frames of its 70 Hz refresh and the cursor every 8.
struct BlinkPhase {
    bool text_on = true;
    bool cursor_on = true;
    bool operator==(const BlinkPhase&) const = default;
};
constexpr uint64_t text_blink_half_us = 16'000'000 / 70;   // about 229 ms
constexpr uint64_t cursor_blink_half_us = 8'000'000 / 70;  // about 114 ms
BlinkPhase blink_phase(uint64_t now_us);
// The first moment after now_us at which blink_phase changes.
uint64_t next_blink_change_us(uint64_t now_us);

// Pre: pixels holds window_picture_width * window_picture_height values.
void render_grid(const CellGrid& cells, const CursorState& cursor, BlinkPhase phase, uint32_t* pixels);

// Where the picture goes in an output of the given size: the largest whole
// multiple that fits, centred; the rest stays black. An output smaller than
// the picture gets it whole, scaled down to fit (`smooth`: drawn filtered,
// as leaving out whole rows of pixels would break the glyphs).
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool smooth = false;
    bool operator==(const PictureRect&) const = default;
};
PictureRect letterbox(int output_width, int output_height);

// The wrong answer's cue where no tone can sound: a red frame round the
// picture's edge, for a time no flash of the drill is shown at that place
// and in that colour.
constexpr uint64_t answer_cue_us = 150'000;
constexpr uint32_t answer_cue_colour = 0xFF0000;
constexpr int answer_cue_thickness = 4;  // picture pixels
// Pre: pixels holds window_picture_width * window_picture_height values.
void draw_answer_cue(uint32_t* pixels);
