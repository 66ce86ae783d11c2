#pragma once
// The end of a series of ten questions: the count line of the evaluation box
// and how the flash time or the level adapts to the result.

#include <cstdint>

constexpr int series_length = 10;
constexpr int good_series = 8;  // this many right answers or more make a good series

enum class SeriesMessage : uint8_t { best, faster, harder, worst, slower, easier };

// The evaluation box's line for each message.
extern const char* const series_message_texts[6];

struct DrillPace {
    int level;  // level index, 0 to 5
    int step;   // flash step, 0 to last_flash_step
};

// A good series shortens the flash by two steps or raises the level, a poor
// one lengthens it by three steps or lowers the level. The coin (0 or 1)
// says which is tried first: 0 the flash time, 1 the level; the other is
// tried when the first is at its bound.
SeriesMessage adapt_after_series(int correct, int coin, DrillPace& pace);

// "Out of ~7f10 ~71groups of words, you answered ~7fNN ~71correct." with the
// count as two digits.
constexpr int count_line_size = 64;
void format_count_line(int correct, char (&line)[count_line_size]);
