#include "comprehension/reading_time.h"

#include <algorithm>

ReadingTime reading_time(uint32_t start_ticks, uint32_t end_ticks) {
    // The difference of two 32-bit counts stays right when the count wraps.
    const int32_t ticks = std::max<int32_t>(static_cast<int32_t>(end_ticks - start_ticks), 0);
    const int32_t seconds_in_all = static_cast<int32_t>(int64_t{ticks} * 10 / 182);
    ReadingTime time{seconds_in_all / 60, seconds_in_all % 60};
    if (time.minutes == 0 && time.seconds == 0) time.seconds = 1;
    return time;
}

int64_t reading_speed(uint32_t article_bytes, ReadingTime time) {
    // One division, last: dividing words by seconds first made every speed a
    // multiple of 60.
    const int64_t total_seconds = int64_t{60} * time.minutes + time.seconds;
    return int64_t{article_bytes} * 60 / (5 * total_seconds);
}

std::string time_line(ReadingTime time) {
    // The minutes end under "Min" of the header line, the seconds start
    // under "Sec".
    const std::string minutes = std::to_string(time.minutes);
    const size_t pad = minutes.size() < 5 ? 5 - minutes.size() : 0;
    return "Time required to read article:~7f" + std::string(pad, ' ') + minutes + " ~71: ~7f" +
           std::to_string(time.seconds);
}

std::string speed_line(int64_t speed) { return "~71Words per minute:  ~7f" + std::to_string(speed); }
