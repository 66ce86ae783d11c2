/*
 * Turns the result of a series into a pace change and a message. There are four helpers, and each
 * moves one part of the pace one way; when that part is already at its bound, it returns false and
 * leaves the pace unchanged. adapt_after_series chains two of them in the order the coin gives,
 * and falls back to the best or worst message when neither can move.
 */
#include "recognition/series_evaluation.h"

#include <algorithm>
#include <cstdio>

#include "recognition/flash.h"
#include "recognition/word_list.h"

// The texts stand in the order of SeriesMessage: best, faster, harder, worst, slower, easier.
const char* const series_message_texts[6] = {
    "~f1      Very good! This is as hard as it gets!", "~f1         Let's try speeding up the display.",
    "~f1              Let's try a harder level.",      "~f1    Sorry to say, but this is as easy as it gets.",
    "~f1        Let's try slowing down the display.",  "~f1            Let's try an easier level.",
};

namespace {
bool shorten_flash(DrillPace& pace) {
    if (pace.step == 0) return false;
    // The max keeps step 1 from going to -1: it goes to 0.
    pace.step = std::max(pace.step - 2, 0);
    return true;
}

bool raise_level(DrillPace& pace) {
    if (pace.level >= word_levels - 1) return false;
    ++pace.level;
    return true;
}

bool lengthen_flash(DrillPace& pace) {
    if (pace.step == last_flash_step) return false;
    // last_flash_step is 16, the 1000 ms entry, so step 15 goes to 16 rather than 18.
    pace.step = std::min(pace.step + 3, last_flash_step);
    return true;
}

bool lower_level(DrillPace& pace) {
    if (pace.level == 0) return false;
    --pace.level;
    return true;
}
}  // namespace

SeriesMessage adapt_after_series(int correct, int coin, DrillPace& pace) {
    using enum SeriesMessage;
    if (correct >= good_series) {
        // Example: 9 right with coin 0 at step 0 and level index 5 cannot shorten the flash or
        // raise the level, so the result is best.
        if (coin == 0) return shorten_flash(pace) ? faster : raise_level(pace) ? harder : best;
        return raise_level(pace) ? harder : shorten_flash(pace) ? faster : best;
    }
    if (coin == 0) return lengthen_flash(pace) ? slower : lower_level(pace) ? easier : worst;
    return lower_level(pace) ? easier : lengthen_flash(pace) ? slower : worst;
}

void format_count_line(int correct, char (&line)[count_line_size]) {
    // The clamp keeps %02d at two digits, so 7 shows as "07" and the line stays the same length.
    std::snprintf(line, sizeof line, "Out of ~7f10 ~71groups of words, you answered ~7f%02d ~71correct.",
                  std::clamp(correct, 0, series_length));
}
