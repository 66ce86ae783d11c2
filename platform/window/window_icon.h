#pragma once
// The window's icon: the 48 px picture of packaging/icons, drawn by
// tools/make_icon.py into window_icon_data.cpp, so the window shows the
// installed icon even where the desktop does not find the icon theme's copy.

#include <cstdint>

constexpr int window_icon_size = 48;
// Rows top to bottom, each pixel 0xAARRGGBB.
extern const uint32_t window_icon_argb[window_icon_size * window_icon_size];
