/*
 * Checks the evaluation after a series. adapt_after_series takes the number of right answers, a
 * coin and the pace, returns the message and changes the level and flash step in place.
 * format_count_line writes the count line together with its embedded ~ codes. Both are
 * table-driven, one trace per case.
 */
#include "recognition/series_evaluation.h"

#include <gtest/gtest.h>

namespace {

// The cases show the rules. Eight or more right is good and seven or fewer poor. Coin 0 prefers
// changing the flash and coin 1 the level. Faster takes two steps off, down to 0, and slower adds
// three, up to 16. When the preferred change is impossible, the other one is made, and best or
// worst comes back only when neither is possible.
TEST(AdaptAfterSeries, FlashTimeAndLevelFollowTheResult) {
    using enum SeriesMessage;
    struct Case {
        const char* name;
        int correct, coin;
        DrillPace before;
        SeriesMessage message;
        DrillPace after;
    } cases[] = {
        {"good, faster first: two steps shorter", 8, 0, {0, 6}, faster, {0, 4}},
        {"at step 1 faster gives step 0", 10, 0, {2, 1}, faster, {2, 0}},
        {"good, harder first", 9, 1, {2, 6}, harder, {3, 6}},
        {"at step 0 a good series raises the level", 10, 0, {1, 0}, harder, {2, 0}},
        {"at step 0 a good series raises the level either way", 10, 1, {1, 0}, harder, {2, 0}},
        {"at level 6 a good series shortens the flash", 8, 1, {5, 6}, faster, {5, 4}},
        {"at level 6 a good series shortens the flash either way", 8, 0, {5, 3}, faster, {5, 1}},
        {"ten right at step 0 and level 6 change nothing", 10, 0, {5, 0}, best, {5, 0}},
        {"the same with the other coin", 10, 1, {5, 0}, best, {5, 0}},
        {"seven right is poor: slower first, three steps longer", 7, 0, {0, 6}, slower, {0, 9}},
        {"from step 14 slower gives step 16", 0, 0, {3, 14}, slower, {3, 16}},
        {"poor, easier first", 5, 1, {3, 6}, easier, {2, 6}},
        {"at step 16 a poor series lowers the level", 3, 0, {4, 16}, easier, {3, 16}},
        {"at step 16 a poor series lowers the level either way", 3, 1, {4, 16}, easier, {3, 16}},
        {"at level 1 a poor series lengthens the flash", 6, 1, {0, 6}, slower, {0, 9}},
        {"at level 1 and step 16 a poor series changes nothing", 7, 0, {0, 16}, worst, {0, 16}},
        {"the same with the other coin", 0, 1, {0, 16}, worst, {0, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copying before into pace gives each case its own starting point, which the call then
        // changes.
        DrillPace pace = c.before;
        EXPECT_EQ(adapt_after_series(c.correct, c.coin, pace), c.message);
        EXPECT_EQ(pace.level, c.after.level);
        EXPECT_EQ(pace.step, c.after.step);
    }
}

// The count is always written with two digits: 5 becomes 05, 0 becomes 00, and 10 stays 10.
TEST(FormatCountLine, TheCountHasTwoDigits) {
    struct Case {
        int correct;
        const char* line;
    } cases[] = {
        {5, "Out of ~7f10 ~71groups of words, you answered ~7f05 ~71correct."},
        {0, "Out of ~7f10 ~71groups of words, you answered ~7f00 ~71correct."},
        {10, "Out of ~7f10 ~71groups of words, you answered ~7f10 ~71correct."},
    };
    for (const Case& c : cases) {
        char line[count_line_size];
        format_count_line(c.correct, line);
        EXPECT_STREQ(line, c.line);
    }
}

}  // namespace
