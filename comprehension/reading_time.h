#pragma once
// The reading time in minutes and seconds from two readings of the tick
// clock, and the reading speed it gives.

#include <cstdint>
#include <string>

struct ReadingTime {
    int32_t minutes;
    int32_t seconds;  // 0 to 59; 1 when the reading took less than a second
};

// Whole seconds between the two tick counts (18.2 ticks per second).
ReadingTime reading_time(uint32_t start_ticks, uint32_t end_ticks);

// Words per minute, five bytes of text counting as one word:
// bytes x 60 / (5 x seconds), truncated.
int64_t reading_speed(uint32_t article_bytes, ReadingTime time);

// The two computed lines of the time box (colour markup included).
std::string time_line(ReadingTime time);
std::string speed_line(int64_t speed);
