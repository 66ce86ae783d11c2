#pragma once
// Saved rectangles, framed boxes and shadows.

#include <cstdint>

#include "platform/platform.h"

struct SavedRect {
    uint8_t width = 0;
    uint8_t height = 0;
    Cell cells[grid_rows * grid_columns];  // row by row
};

// Eight frame characters, clockwise from the top-left corner.
using FrameSet = const char*;
extern const char frame_sets[17];    // single_frame then double_frame
extern const FrameSet single_frame;  // "┌─┐│┘─└│"
extern const FrameSet double_frame;  // "╔═╗║╝═╚║"

void save_rect(int column, int row, int width, int height, SavedRect& rect);
void restore_rect(int column, int row, const SavedRect& rect);
void draw_box(int column, int row, int width, int height, uint8_t attr, FrameSet frame);
void draw_shadow(int column, int row, int width, int height);
