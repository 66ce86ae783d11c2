// run_comprehension_test on an article loaded from a file: the test screen,
// the instructions, the clock around the reading, the time box and the
// hand-over to the quiz.

#include <gtest/gtest.h>

#include "app/shell.h"
#include "comprehension/comprehension.h"
#include "comprehension_fixture.h"
#include "text/text_loading.h"

namespace {

// Each test loads its article into a fresh temporary directory, queues scripted keys on backend,
// runs run_comprehension_test and then inspects the frames it showed.
class TimedReading : public ComprehensionTest {
protected:
    TempDir dir;
    TextBlock article;
    // Holds the question block whose get() pointer is passed to run_comprehension_test, so the
    // block lives as long as the fixture.
    TextBlock question_text;

    // The article becomes the current TextDocument, as the flow leaves it.
    void load_article(const std::string& bytes) {
        article = load_plain_text(dir.write("ARTICLE.CMP", bytes).c_str());
        ASSERT_TRUE(article);
    }
    // Used where the script ends while the test is still waiting for input, as at the instructions
    // box when no key is queued.
    void run_test_until_keys_run_out(const std::string& questions_bytes = questions(2)) {
        question_text = text_block(questions_bytes);
        run_until_keys_run_out([&] { run_comprehension_test(question_text.get()); });
    }
    void run_test_to_end(const std::string& questions_bytes = questions(2)) {
        question_text = text_block(questions_bytes);
        run_to_end([&] { run_comprehension_test(question_text.get()); });
    }
};

// Line i reads "Line i of the article." plus a newline. That is 23 bytes for i below 10 and 24
// from 10 on, so 60 lines make 9 × 23 + 51 × 24 = 1431 bytes.
std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + " of the article.\n";
    return text;
}

// No key is queued, so the run stops at the instructions, and the last frame shown is that box
// over the test screen.
TEST_F(TimedReading, ShowsTheInstructionsOverTheTestScreen) {
    load_article(numbered_lines(3));
    run_test_until_keys_run_out();
    const Frame& box = last_shown();
    // Five lines at column 2, centred vertically: rows 10 to 16.
    EXPECT_EQ(box.cells[9][1].ch, 0xDA) << "top-left corner at column 2, row 10";
    EXPECT_EQ(column_of(box, 11, "    While reading article, use \x18\x19 / PGUP / PGDN to move through text."), 4);
    EXPECT_EQ(column_of(box, 13, "Press SPACE to start the timer and display the first page of the article."), 4);
    EXPECT_EQ(column_of(box, 15, "          Press ESC when you're finished reading the article."), 4);
    // Around the box the test screen is drawn: the title bar on row 1, the heading box on row 4
    // from column 20 over 42 cells, and double rules on rows 8 and 22.
    EXPECT_EQ(frame_row_text(box, 1), title_bar);
    EXPECT_EQ(frame_row_text(box, 4, 20, 42), "\xB3           Comprehension Test           \xB3");
    EXPECT_EQ(frame_row_text(box, 8), std::string(80, '\xCD'));
    EXPECT_EQ(frame_row_text(box, 22), std::string(80, '\xCD'));
    EXPECT_EQ(frame_row_text(box, 25), std::string(80, '\xB1')) << "no help line yet";
}

TEST_F(TimedReading, EitherKeyAtTheInstructionsStartsTheReadingOnTheTestScreen) {
    // Both keys are tried in one test. Each pass reloads the article and sets the scroll again, so
    // both passes start from the same state.
    for (bool with_esc : {false, true}) {
        SCOPED_TRACE(with_esc ? "Esc" : "Space");
        load_article(numbered_lines(20));
        text_document.top_line = 7;  // left by an earlier reading
        text_document.col_offset = 3;
        if (with_esc)
            esc();
        else
            space();
        run_test_until_keys_run_out();
        const Frame& reading = last_shown();
        EXPECT_EQ(frame_row_text(reading, 1), title_bar);
        for (int row : {2, 6, 7, 23, 24}) EXPECT_EQ(frame_row_text(reading, row), std::string(80, '\xB1')) << row;
        EXPECT_EQ(reading.cells[1][0].attr, 0x67);
        EXPECT_EQ(frame_row_text(reading, 4, 20, 42), "\xB3           Comprehension Test           \xB3");
        // The page fills rows 9 to 21, thirteen lines, each padded with spaces to 80 columns.
        EXPECT_EQ(frame_row_text(reading, 9), "Line 1 of the article." + std::string(58, ' '));
        EXPECT_EQ(frame_row_text(reading, 21, 1, 23), "Line 13 of the article.");
        // Every cell of the page area carries the reading attribute, the padding included.
        for (int row = 9; row <= 21; ++row)
            for (int column = 1; column <= 80; ++column) ASSERT_EQ(reading.cells[row - 1][column - 1].attr, 0x13);
        EXPECT_EQ(frame_row_text(reading, 25),
                  "    \x18\x19 / PgUp / PgDn - Move through text              Esc - Finished reading    ");
        // Column 5 holds the arrow keys in the help line's key attribute, and column 8 holds plain
        // help text.
        EXPECT_EQ(reading.cells[24][4].attr, 0x1f);
        EXPECT_EQ(reading.cells[24][7].attr, 0x17);
        // Drops this pass's frames, so that last_shown in the next pass sees only that pass's own
        // frames.
        forget_frames();
    }
}

// One timed reading: the article's bytes, when Space is pressed, how many timer ticks pass before
// Esc, and the two result lines expected in the time box.
struct TimingCase {
    const char* name;
    std::string article;
    uint64_t start_us;  // when Space starts the reading
    uint32_t ticks;     // of reading, to the Esc that ends it
    const char* time;
    const char* speed;
};

class ReadingClock : public TimedReading, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ReadingClock, TimesTheReadingAndShowsTimeAndSpeed) {
    const TimingCase& c = GetParam();
    load_article(c.article);
    // An untimed key is read at once; a timed one moves the clock first.
    if (c.start_us == 0)
        space();
    else
        backend.press_at(c.start_us, scan_space, ' ');
    // Converts the start time to timer ticks at 18.2 per second, dropping the fraction: 5,000,000
    // µs gives 91 ticks and 1,234,567 µs gives 22. Esc then falls c.ticks after that tick.
    const uint64_t start_ticks = c.start_us * 182 / 10'000'000;
    backend.press_at(us_at_tick(start_ticks + c.ticks), scan_esc, 0x1B);
    run_test_until_keys_run_out();
    const Frame& box = last_shown();
    // Seven lines centred: rows 9 to 17, text from row 10.
    const int column = column_of(box, 10, "                                Min   Sec");
    ASSERT_GT(column, 0);
    // Every line of the box starts in the same left column as the header row.
    EXPECT_EQ(column_of(box, 11, c.time), column);
    EXPECT_EQ(column_of(box, 12, c.speed), column);
    EXPECT_EQ(column_of(box, 14, "Now let's see how well you understood what you read."), column);
    EXPECT_EQ(column_of(box, 16, "              Press SPACE to continue."), column);
}

// 600 bytes. The cases count five bytes as one word, so this article is 120 words.
const std::string six_hundred_bytes = std::string(599, 'w') + "\n";

// Two bytes each in UTF-8, one once loaded.
std::string repeated_e_acute(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\xC3\xA9";
    return s;
}

// Worked numbers at 18.2 ticks per second: 201 ticks are 11.04 s, shown as 11, and 120 × 60 / 11 =
// 654. 237 ticks give 13 s and 553. 2275 ticks are 125 s, shown as 2 : 5, and 7200 / 125 = 57.
// 1092 ticks are exactly one minute. Fractions of a second are dropped, yet 18 ticks, just under a
// second, count as 1 s and give 7200. Tabs weigh eight bytes and each é one byte, so those
// articles also come to 600. Four bytes, or none, make no word, so the speed is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingClock,
    ::testing::Values(TimingCase{"UnderASecondCountsAsOne", six_hundred_bytes, 0, 18,
                                 "Time required to read article:    0 : 1", "Words per minute:  7200"},
                      TimingCase{"TwoMinutesFiveSeconds", six_hundred_bytes, 5'000'000, 2275,
                                 "Time required to read article:    2 : 5", "Words per minute:  57"},
                      TimingCase{"ElevenSeconds", six_hundred_bytes, 1'234'567, 201,
                                 "Time required to read article:    0 : 11", "Words per minute:  654"},
                      TimingCase{"ThirteenSeconds", six_hundred_bytes, 0, 237,
                                 "Time required to read article:    0 : 13", "Words per minute:  553"},
                      TimingCase{"EachTabCountsEightBytes", std::string(75, '\t'), 0, 201,
                                 "Time required to read article:    0 : 11", "Words per minute:  654"},
                      TimingCase{"Utf8CountsTheConvertedText", repeated_e_acute(599) + "\n", 0, 201,
                                 "Time required to read article:    0 : 11", "Words per minute:  654"},
                      TimingCase{"FourBytesInAMinute", "abcd", 0, 1092, "Time required to read article:    1 : 0",
                                 "Words per minute:  0"},
                      TimingCase{"EmptyArticle", "", 0, 100, "Time required to read article:    0 : 5",
                                 "Words per minute:  0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedReading, TheClockRunsWhileTheReaderPages) {
    load_article(numbered_lines(60));
    space();
    // Both PgDn presses fall inside the reading. The Esc at tick 728 comes 40 s after Space, which
    // was read at once.
    backend.press_at(us_at_tick(100), scan_pgdn, 0);
    backend.press_at(us_at_tick(400), scan_pgdn, 0);
    backend.press_at(us_at_tick(728), scan_esc, 0x1B);  // 40 s
    run_test_until_keys_run_out();
    EXPECT_TRUE(frame_shows(shown_at_key(2), "Line 14 of the article."));
    // Paging does not stop the clock: all 728 ticks count.
    EXPECT_TRUE(frame_shows(last_shown(), "Time required to read article:    0 : 40"));
    // 60 lines: 1431 bytes, some 286 words in 40 s.
    EXPECT_TRUE(frame_shows(last_shown(), "Words per minute:  429"));
}

// Suspended (or under the too-small notice) for 30 s at the instructions and
// 60 s while reading: only the 40 s the article could be seen count.
TEST_F(TimedReading, TheClockStopsWhileTheScreenCannotBeSeen) {
    load_article(numbered_lines(60));
    // Space arrives after 30 s unseen, so the reading starts at 30 s.
    backend.press_after_unseen(30'000'000, scan_space, ' ');
    backend.press_at(30'000'000 + us_at_tick(100), scan_pgdn, 0);
    backend.press_after_unseen(60'000'000, scan_pgdn, 0);
    // Esc comes at 90 s plus 728 ticks, 100 s after Space. Dropping the 60 s unseen leaves 728
    // ticks, 40 s.
    backend.press_at(90'000'000 + us_at_tick(728), scan_esc, 0x1B);
    run_test_until_keys_run_out();
    EXPECT_TRUE(frame_shows(last_shown(), "Time required to read article:    0 : 40"));
}

TEST_F(TimedReading, TheTimeBoxShowsItsFiguresInBrightWhite) {
    load_article(six_hundred_bytes);
    space();
    backend.press_at(us_at_tick(237), scan_esc, 0x1B);
    run_test_until_keys_run_out();
    const Frame& box = last_shown();
    const int column = column_of(box, 11, "Time required to read article:");
    ASSERT_GT(column, 0);
    // Offsets are zero-based from the label's first cell. +33 is the minute digit, 34 characters
    // in, +35 is the colon and +38 is the second digit of 13. On the speed row, +19 is the second
    // digit of 553.
    EXPECT_EQ(box.cells[10][column - 1].attr, 0x71);
    EXPECT_EQ(box.cells[10][column + 33].attr, 0x7f) << "minutes";
    EXPECT_EQ(box.cells[10][column + 35].attr, 0x71) << "colon";
    EXPECT_EQ(box.cells[10][column + 38].attr, 0x7f) << "seconds";
    EXPECT_EQ(box.cells[11][column + 19].attr, 0x7f) << "speed";
}

TEST_F(TimedReading, EscAtTheTimeBoxEndsTheTestWithoutQuestions) {
    load_article(numbered_lines(30));
    space();
    backend.press(scan_pgdn, 0);
    esc();  // ends the reading
    esc();  // at the time box
    // Esc at the time box ends the whole test, so run_to_end completes with every queued key used.
    run_test_to_end();
    EXPECT_EQ(backend.keys_left(), 0u);
    EXPECT_FALSE(any_frame_shows("Question"));
    EXPECT_EQ(row_text(9, 1, 23), "Line 14 of the article.") << "the last page shows again";
    EXPECT_EQ(row_text(25, 5, 2), "\x18\x19") << "the help line stays";
    EXPECT_TRUE(sounds().empty());
}

TEST_F(TimedReading, SpaceAtTheTimeBoxStartsTheQuizWithTheSpeed) {
    load_article(six_hundred_bytes);
    space();
    backend.press_at(us_at_tick(201), scan_esc, 0x1B);  // 11 s: 654 words per minute
    space();
    // Answers A, then B, to the two questions of questions(2). The evaluation below reports one of
    // them right.
    answer("AB");
    space();
    run_test_to_end(questions(2));
    // Key 3, counted from zero, is the A, so this is the screen of the first question, which that
    // key answers.
    const Frame& first_question = shown_at_key(3);
    EXPECT_EQ(frame_row_text(first_question, 25, 32, 17), "Question 01 of 02");
    EXPECT_EQ(frame_row_text(first_question, 22, 25, 32), "      Press A, B, C, or D.      ");
    EXPECT_EQ(frame_row_text(first_question, 14, 1, 11), "Question 1 ");
    // Row 9, where the article began, is blank on the question screen, while the rule on row 8
    // stays.
    EXPECT_EQ(frame_row_text(first_question, 9), std::string(80, ' ')) << "the article is gone";
    EXPECT_EQ(frame_row_text(first_question, 8), std::string(80, '\xCD'));
    const Frame& evaluation = shown_at_key(5);
    EXPECT_TRUE(frame_shows(evaluation, "Out of 02 questions, you answered 01 correctly."));
    EXPECT_TRUE(frame_shows(evaluation, "Your reading speed of 654 is INVALID!"));
}

}  // namespace
