#pragma once
// The full-screen title image: a 7-byte header that means nothing, then 80 x 25
// cells of (character, attribute), row by row.

#include <string>

#include "screen/boxes.h"

constexpr int title_header_bytes = 7;
constexpr int title_cell_bytes = grid_columns * grid_rows * 2;

// Reads the image into an 80 x 25 SavedRect. Cells the file does not supply
// are blank (space on black). False when the file cannot be opened.
bool read_title_image(const std::string& path, SavedRect& rect);
