#pragma once
// Message boxes: colour-marked-up lines in a single-framed box with a shadow.

#include <cstdint>

#include "screen/boxes.h"

// An ordered list of markup lines ended by a null entry.
using MessageTable = const char* const*;

struct BoxSave {
    uint8_t column = 0;
    uint8_t row = 0;
    SavedRect rect;
};
extern BoxSave box_save;  // the one saved screen of the message boxes

constexpr int box_mode_save = 0;    // save the screen beneath, then draw
constexpr int box_mode_draw = 1;    // draw without saving
constexpr int box_mode_remove = 2;  // restore what mode 0 saved

void message_box(int column, int row, uint8_t attr, MessageTable table, int mode);
char ask(int column, int row, uint8_t attr, MessageTable table, const char* keys);
