#pragma once
// The window's character generator: an 8 x 16 bitmap for each of the 256
// code-page-437 characters, the leftmost pixel in the top bit of each byte.
// window_font_data.cpp is made by tools/make_window_font.py.

#include <cstdint>

constexpr int window_font_width = 8;
constexpr int window_font_height = 16;

extern const uint8_t window_font[256][window_font_height];
