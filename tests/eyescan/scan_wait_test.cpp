// The keys read while the drill waits: speed, rate display, width, pause,
// Esc, and how long a wait lasts.

#include <gtest/gtest.h>

#include "eyescan/scan_settings.h"
#include "eyescan/scan_wait.h"
#include "screen/keys.h"
#include "support/test_support.h"

namespace {

class ScanWait : public ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        scan_settings_init();
        // Draws row 23 as a rule of ═ with attribute 0x1F, over which show_scan_rate writes.
        fill_rect(1, 23, 80, 1, 0x1F, 0xCD);
    }
    // Times here are in microseconds, unlike the drill fixture's milliseconds.
    void key_at(uint64_t us, char c) { backend.press_at(us, us_scan_code(c), static_cast<uint8_t>(c)); }
    uint64_t elapsed_ms() const { return backend.now_us / 1000; }
};

// Init overwrites whatever was set before. Every rate in these tables equals 12000 divided by the
// step, rounded down, e.g. 12000 / 30 = 400 and 12000 / 29 = 413.8, shown as 413.
TEST(ScanSettings, StartValuesGiveFourHundredWordsPerMinute) {
    scan_step_ms = 7;
    scan_box_width = 3;
    scan_settings_init();
    EXPECT_EQ(scan_step_ms, 30);
    EXPECT_EQ(scan_box_width, 15);
    EXPECT_EQ(scan_rate(), 400u);
}

// The rule of row 23 from column 1 after the rate was shown with the start
// step and one key was read: "═ Words Per Minute: <rate> ═" and more ═.
struct KeyCase {
    const char* name;
    uint16_t step;
    uint8_t width;
    char key;
    uint16_t step_after;
    uint8_t width_after;
    const char* rule_after;  // row 23, columns 1 to 28
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// The step stays within 1 to 119 ms and the width within 1 to 80; a key at either end leaves the
// value unchanged.
const KeyCase key_cases[] = {
    {"PlusFasterBy1ms", 30, 15, '+', 29, 15, "\xCD Words Per Minute: 413 \xCD\xCD\xCD\xCD"},
    {"EqualsLikePlus", 30, 15, '=', 29, 15, "\xCD Words Per Minute: 413 \xCD\xCD\xCD\xCD"},
    {"PlusToStep1", 2, 15, '+', 1, 15, "\xCD Words Per Minute: 12000 \xCD\xCD"},
    {"PlusAtStep1ChangesNothing", 1, 15, '+', 1, 15, "\xCD Words Per Minute: 12000 \xCD\xCD"},
    {"MinusSlowerBy1ms", 30, 15, '-', 31, 15, "\xCD Words Per Minute: 387 \xCD\xCD\xCD\xCD"},
    {"UnderscoreLikeMinus", 118, 15, '_', 119, 15, "\xCD Words Per Minute: 100 \xCD\xCD\xCD\xCD"},
    {"MinusAtStep119ChangesNothing", 119, 15, '-', 119, 15, "\xCD Words Per Minute: 100 \xCD\xCD\xCD\xCD"},
    // 1000 to 923: the old fourth digit's cell shows a space, the next one ═.
    {"ShorterRateLeavesNoDigitBehind", 12, 15, '-', 13, 15, "\xCD Words Per Minute: 923 \xCD\xCD\xCD\xCD"},
    {"CloseBracketWidens", 30, 15, ']', 30, 16, "\xCD Words Per Minute: 400 \xCD\xCD\xCD\xCD"},
    {"CloseBraceWidens", 30, 79, '}', 30, 80, "\xCD Words Per Minute: 400 \xCD\xCD\xCD\xCD"},
    {"WidthStopsAt80", 30, 80, ']', 30, 80, "\xCD Words Per Minute: 400 \xCD\xCD\xCD\xCD"},
    {"OpenBracketNarrows", 30, 15, '[', 30, 14, "\xCD Words Per Minute: 400 \xCD\xCD\xCD\xCD"},
    {"OpenBraceNarrows", 30, 2, '{', 30, 1, "\xCD Words Per Minute: 400 \xCD\xCD\xCD\xCD"},
    {"WidthStopsAt1", 30, 1, '[', 30, 1, "\xCD Words Per Minute: 400 \xCD\xCD\xCD\xCD"},
    {"OtherKeyDoesNothing", 30, 15, 'x', 30, 15, "\xCD Words Per Minute: 400 \xCD\xCD\xCD\xCD"},
};

class ScanWaitKey : public ScanWait, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScanWaitKey, ChangesTheSettingWithinItsRangeAndShowsTheRate) {
    const KeyCase& c = GetParam();
    scan_step_ms = c.step;
    scan_box_width = c.width;
    show_scan_rate();
    // The key is due at 1.5 ms, so a 5 ms wait polls it.
    key_at(1500, c.key);
    scan_wait(5, false);
    EXPECT_EQ(scan_step_ms, c.step_after);
    EXPECT_EQ(scan_box_width, c.width_after);
    EXPECT_EQ(row_text(23, 1, 28), c.rule_after);
    // Rewriting the rate keeps the row's attribute on all 80 cells.
    EXPECT_TRUE(rect_has_attr(1, 23, 80, 1, 0x1F));
    EXPECT_EQ(elapsed_ms(), 5u) << "the wait runs its full length";
    EXPECT_EQ(backend.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScanWaitKey, ::testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// "═ Words Per Minute: " takes columns 1 to 20, so 1000 fills 21 to 24. After the key, step 13
// gives 923 in 21 to 23, column 24 is cleared to a space and column 25 keeps ═.
TEST_F(ScanWait, ThousandToNineHundredTwentyThreeInTheCells) {
    scan_step_ms = 12;
    show_scan_rate();
    EXPECT_EQ(row_text(23, 1, 28), "\xCD Words Per Minute: 1000 \xCD\xCD\xCD");
    key_at(0, '-');
    scan_wait(1, false);
    EXPECT_EQ(char_at(24, 23), ' ');
    EXPECT_EQ(char_at(25, 23), 0xCD);
}

// The 200 ms wait ends at 7 ms, when the Esc is polled. key_scan keeps the Esc for the caller, and
// the + due at 8 ms stays unread.
TEST_F(ScanWait, EscEndsTheWaitAtOnceAndStaysInTheKeyState) {
    backend.press_at(7000, scan_esc, 0x1B);
    key_at(8000, '+');
    scan_wait(200, false);
    EXPECT_EQ(key_scan, scan_esc);
    EXPECT_EQ(elapsed_ms(), 7u);
    EXPECT_EQ(scan_step_ms, 30) << "keys after Esc are left for later";
}

// All three keys are due at time 0. A 2 ms wait reads two of them, and the third stays queued for
// the next wait.
TEST_F(ScanWait, OneKeyIsTakenPerMillisecondWithoutDiscardingTheRest) {
    key_at(0, '+');
    key_at(0, '+');
    key_at(0, '+');
    scan_wait(2, false);
    EXPECT_EQ(scan_step_ms, 28);
    scan_wait(1, false);
    EXPECT_EQ(scan_step_ms, 27);
}

// A faster step shortens a wait that allows it to the new step.
struct CutCase {
    const char* name;
    unsigned wait_ms;
    bool cutting;
    const char* keys;  // pressed at 10 ms, 11 ms, ...
    uint64_t elapsed_ms;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// In the first case the + is polled at 10 ms and the step becomes 29, so the wait ends at 39 ms
// instead of 200. In the third, the 20 ms left after the key is shorter than 29, so the full 30 ms
// runs.
const CutCase cut_cases[] = {
    {"FasterStepCutsTheRest", 200, true, "+", 10 + 29},
    {"NotWhenCuttingIsNotAllowed", 200, false, "+", 200},
    {"NotWhenTheRestIsShorter", 30, true, "+", 30},
    {"SlowerStepNeverLengthens", 30, true, "-", 30},
};

class ScanWaitCut : public ScanWait, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ScanWaitCut, WaitsAsLongAsExpected) {
    const CutCase& c = GetParam();
    // Due at 9.5 ms, so the first key is polled at the 10 ms mark and each later one 1 ms after
    // the one before.
    uint64_t at = 9500;
    for (const char* k = c.keys; *k; ++k, at += 1000) key_at(at, *k);
    scan_wait(c.wait_ms, c.cutting);
    EXPECT_EQ(elapsed_ms(), c.elapsed_ms);
}

INSTANTIATE_TEST_SUITE_P(Cutting, ScanWaitCut, ::testing::ValuesIn(cut_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// S at 2 ms pauses the wait. The Esc and the + during the pause are ignored, and a lower-case s at
// 70 ms resumes it, so either case of the letter toggles the pause.
TEST_F(ScanWait, PauseIgnoresEveryKeyButSAndEscIncluded) {
    key_at(2000, 'S');
    backend.press_at(50000, scan_esc, 0x1B);
    key_at(60000, '+');
    key_at(70000, 's');
    key_at(70500, '-');  // polled after the pause
    scan_wait(5, false);
    EXPECT_EQ(scan_step_ms, 31) << "+ during the pause was ignored, - after it counted";
    EXPECT_EQ(elapsed_ms(), 70u + 3u) << "2 ms, the pause until 70 ms, then the 3 ms left";
    EXPECT_NE(key_scan, scan_esc);
}

}  // namespace
