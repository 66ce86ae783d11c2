/*
 * Checks the reading-time helpers. reading_time turns two timer tick counts into whole minutes and
 * seconds, and reading_speed turns a byte count and that time into words per minute. time_line and
 * speed_line format them with ~xx attribute codes.
 */
#include <gtest/gtest.h>

#include "comprehension/reading_time.h"
#include "comprehension_fixture.h"

namespace {

struct TimeCase {
    const char* name;
    uint32_t start_ticks;
    uint32_t ticks;
    int32_t minutes;
    int32_t seconds;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class ReadingTimeFromTicks : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ReadingTimeFromTicks, GivesWholeMinutesAndSeconds) {
    const TimeCase& c = GetParam();
    // The end is start plus ticks in uint32_t, so the last case wraps past zero and the difference
    // still comes out as 1092.
    const ReadingTime time = reading_time(c.start_ticks, c.start_ticks + c.ticks);
    EXPECT_EQ(time.minutes, c.minutes);
    EXPECT_EQ(time.seconds, c.seconds);
}

// Expected values follow ticks * 10 / 182 truncated, about 18.2 ticks a second, with at least one
// second. 18 ticks give 0.99 and count as 1, and 1091 give 59.9 and stay 59 seconds.
INSTANTIATE_TEST_SUITE_P(Cases, ReadingTimeFromTicks,
                         ::testing::Values(TimeCase{"NoTickCountsAsOneSecond", 1000, 0, 0, 1},
                                           TimeCase{"EighteenTicksCountAsOneSecond", 1000, 18, 0, 1},
                                           TimeCase{"NineteenTicksAreOneSecond", 1000, 19, 0, 1},
                                           TimeCase{"ThirtySevenTicksAreTwoSeconds", 0, 37, 0, 2},
                                           TimeCase{"JustUnderAMinute", 0, 1091, 0, 59},
                                           TimeCase{"SixtySecondsAreOneMinute", 0, 1092, 1, 0},
                                           TimeCase{"TwoMinutesFiveSeconds", 5, 2275, 2, 5},
                                           TimeCase{"AnHour", 7, 65520, 60, 0},
                                           TimeCase{"TheCountWrapsDuringTheReading", UINT32_MAX - 5, 1092, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase {
    const char* name;
    uint32_t bytes;
    int32_t seconds_in_all;
    int64_t speed;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class ReadingSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ReadingSpeed, CountsFiveBytesAsAWordInWholeNumbers) {
    const SpeedCase& c = GetParam();
    // Minutes and seconds are split from seconds_in_all, so reading_speed must add them back up,
    // as the 1:40 case checks.
    EXPECT_EQ(reading_speed(c.bytes, {c.seconds_in_all / 60, c.seconds_in_all % 60}), c.speed);
}

// Expected speeds follow bytes * 12 / seconds, five bytes a word over sixty seconds, with one
// truncating division. 600 bytes in 13 s give 7200 / 13 = 553, and 4,000,000,000 bytes need 64
// bits for 48,000,000,000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingSpeed,
    ::testing::Values(SpeedCase{"TenWordsPerSecond", 600, 12, 600},
                      SpeedCase{"OneDivisionAtTheEndTruncates", 600, 13, 553},
                      SpeedCase{"AnArticleOf773WordsInFiveMinutes", 3865, 300, 154},
                      SpeedCase{"AHundredBytesInTwentyOneSeconds", 100, 21, 57},
                      SpeedCase{"FourBytesInOneSecond", 4, 1, 48}, SpeedCase{"EmptyArticle", 0, 1, 0},
                      SpeedCase{"MinutesCountInTheTotal", 1000, 100, 120},
                      SpeedCase{"LessThanTwoWordsPerSecond", 1000, 150, 80},
                      SpeedCase{"HugeArticleInOneSecondDoesNotOverflow", 4'000'000'000u, 1, 48'000'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    ReadingTime time;
    const char* shown;
};

TEST(TimeLine, PutsTheMinutesUnderMinAndTheSecondsUnderSec) {
    const std::string header = "                                Min   Sec";
    const LineCase cases[] = {
        {{2, 5}, "Time required to read article:    2 : 5"},
        {{0, 1}, "Time required to read article:    0 : 1"},
        {{12, 34}, "Time required to read article:   12 : 34"},
        {{12345, 0}, "Time required to read article:12345 : 0"},
        {{1234567, 0}, "Time required to read article:1234567 : 0"},  // wider than its field: no padding
    };
    for (const LineCase& c : cases) {
        const std::string line = time_line(c.time);
        EXPECT_EQ(visible(line), c.shown);
        EXPECT_EQ(line.substr(0, 33), "Time required to read article:~7f");
        EXPECT_NE(line.find(" ~71: ~7f"), std::string::npos) << line;
    }
    const std::string two_five = visible(time_line({2, 5}));
    // The visible label is 30 characters and the minutes fill a right-aligned field of five. With
    // " : " after them, the seconds start at index 38, under the S of Sec.
    EXPECT_EQ(two_five.find('2'), header.find("Min") + 2) << "the minutes end under the n of Min";
    EXPECT_EQ(two_five.find('5'), header.find("Sec")) << "the seconds start under the S of Sec";
}

TEST(SpeedLine, ShowsTheSpeedAfterItsLabel) {
    EXPECT_EQ(speed_line(540), "~71Words per minute:  ~7f540");
    EXPECT_EQ(speed_line(0), "~71Words per minute:  ~7f0");
}

}  // namespace
