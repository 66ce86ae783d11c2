#pragma once
// The flash of the recognition drill: a phrase shown centred on row 14 for a
// fixed time, timed by the retrace wait and the millisecond wait alone.

#include <cstdint>
#include <iterator>

#include "screen/boxes.h"

// Flash time by flash step; the 0 entry marks the end of the table.
inline constexpr unsigned flash_times_ms[] = {20,  40,  60,  80,  100, 150, 200, 250,  300,
                                              350, 400, 500, 600, 700, 800, 900, 1000, 0};
constexpr int last_flash_step = static_cast<int>(std::size(flash_times_ms)) - 2;
constexpr int first_flash_step = 6;  // every level starts at 200 ms

constexpr int flash_row = 14;

// The flash field (columns 23 to 58 in `attr`) with the point to look at in
// its middle. `row` keeps the whole row as it is then, for flash_phrase.
void draw_flash_field(uint8_t attr, SavedRect& row);

// Retrace wait, write, wait, erase, with nothing in between. Afterwards the
// cells of the row outside the erased columns are put back from `row`: a
// phrase too long for the field would otherwise stay visible there.
void flash_phrase(const char* phrase, unsigned ms, const SavedRect& row);
