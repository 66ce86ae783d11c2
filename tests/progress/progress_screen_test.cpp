// The progress screens on the scripted backend, from a real journal file:
// charts of 0, 1, 2 and 200 results, paging, and names too long for a line.

#include <gtest/gtest.h>

#include <cstring>

#include "made_up_results.h"
#include "platform/journal/journal_records.h"
#include "platform/journal/journal_text.h"
#include "progress/progress_chart.h"
#include "progress/progress_screen.h"
#include "screen/keys.h"
#include "support/key_codes.h"
#include "support/test_support.h"

namespace {

constexpr int64_t now = 1'765'000'000;

class ProgressScreen : public ScriptedTest {
protected:
    TempDir dir;

    void SetUp() override {
        ScriptedTest::SetUp();
        // The scripted clock matches the results' now, so their 30-day windows and dates line up.
        backend.wall_seconds = now;
        ASSERT_TRUE(journal_open(journal, dir.path() + "/journal.sqlite3")) << journal.notice;
    }
    void TearDown() override {
        journal_close(journal);
        ScriptedTest::TearDown();
    }
    void record(const JournalContents& contents) { ASSERT_TRUE(record_made_up_results(journal, contents)); }

    // The three pages, each as shown while the program waited for a key.
    std::vector<Frame> pages() {
        // Right, Right, Esc: key reads 0, 1 and 2 happen on pages one, two and three.
        for (KeyCode k : {right_key, right_key, esc_key}) backend.press(k.scan, k.ch);
        run_to_end([] { run_progress_screens(); });
        return {frame_at(0), frame_at(1), frame_at(2)};
    }
    // frame_of_key maps a key-read index to the frame on screen at that read; at() throws if that
    // read never came.
    const Frame& frame_at(size_t key) const { return backend.frames.at(backend.frame_of_key.at(key)); }
};

// Bars in the chart's lowest row (screen row 18), where every bar has a cell.
int bars_in_lowest_row(const Frame& f) {
    int bars = 0;
    for (int col = 0; col < grid_columns; ++col) {
        // Zero-based: cells[17] is screen row 18, and col is the zero-based column.
        const uint8_t ch = f.cells[17][col].ch;
        // Any of the four bar glyphs counts as one bar.
        bars += ch == full_block || ch == lower_half || ch == shaded_block || ch == light_shade;
    }
    return bars;
}

// The frame is whole: nothing a page wrote ran over its right edge.
void expect_whole_frame(const Frame& f) {
    // Corners at rows 2 and 24, and the side characters on both edges of rows 3 to 23, through
    // zero-based cells[row - 1].
    EXPECT_EQ(f.cells[1][0].ch, 0xC9);
    EXPECT_EQ(f.cells[23][79].ch, 0xBC);
    for (int row = 3; row <= 23; ++row) {
        ASSERT_EQ(f.cells[row - 1][79].ch, 0xBA) << "row " << row;
        ASSERT_EQ(f.cells[row - 1][0].ch, 0xBA) << "row " << row;
    }
}

struct CountCase {
    int count;
    const char* first_line_has;  // on the comprehension page
    int bars;                    // on each page
    const char* note;            // the last line of the comprehension page, or ""
};

// Gives gtest a readable name for a failing case.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.count << " results"; }

class ProgressCounts : public ProgressScreen, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ProgressCounts, EachPageDrawsItsResultsInTheFrame) {
    const CountCase& c = GetParam();
    record(made_up_results(c.count, now));
    const std::vector<Frame> shown = pages();
    const char* titles[] = {" Progress: Comprehension Test ", " Progress: Recognizing Phrases ",
                            " Progress: Eye Scanning Drill "};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(titles[page]);
        const Frame& f = shown[page];
        expect_whole_frame(f);
        EXPECT_TRUE(frame_shows(f, titles[page]));
        // The page footer: 12 characters at row 25, starting at column 69.
        EXPECT_EQ(frame_row_text(f, 25, 69, 12), "Page " + std::to_string(page + 1) + " of 3 ");
        EXPECT_EQ(frame_row_text(f, 1, 1, 17), " L o r i v a n e ") << "the title bar";
        EXPECT_EQ(bars_in_lowest_row(f), c.bars);
    }
    EXPECT_TRUE(frame_shows(shown[0], c.first_line_has)) << frame_row_text(shown[0], 3);
    // An empty note means no last-line check.
    if (*c.note) {
        EXPECT_EQ(frame_row_text(shown[0], 23, 3, static_cast<int>(std::strlen(c.note))), c.note);
    }
}

// One bar per result until the chart is full; 200 results fill all chart_bar_columns and add the
// note on the comprehension page's row 23.
INSTANTIATE_TEST_SUITE_P(Counts, ProgressCounts,
                         ::testing::Values(CountCase{0, "No comprehension tests in the journal yet.", 0, ""},
                                           CountCase{1, "1 test, ", 1, ""}, CountCase{2, "2 tests, ", 2, ""},
                                           CountCase{200, "200 tests, ", chart_bar_columns,
                                                     "The latest 70 of 200 tests are drawn."}),
                         [](const auto& info) { return std::to_string(info.param.count) + "Results"; });

TEST_F(ProgressScreen, TheDatesUnderTheChartAreThoseOfItsFirstAndLastBar) {
    record(made_up_results(200, now));  // one a day, the latest 70 drawn
    // Result i is at now - (199 - i) days - 3600; the 70 drawn run from i = 130 (69 days back) to
    // i = 199, so i = 0, 199 days back, must not show.
    const std::string first_bar = journal_local_date(now - 69 * 86400 - 3600);
    const std::string oldest = journal_local_date(now - 199 * 86400 - 3600);
    const std::string latest = journal_local_date(now - 3600);
    for (const Frame& f : pages()) {
        EXPECT_TRUE(frame_shows(f, first_bar));
        EXPECT_TRUE(frame_shows(f, latest));
        EXPECT_FALSE(frame_shows(f, oldest)) << "the oldest result is not drawn";
    }
}

TEST_F(ProgressScreen, ValidAndInvalidSpeedsAreToldApartWithTheirScores) {
    // A valid 500 wpm with every answer right, then an invalid 300 with 4 of 10, 50 seconds later.
    ComprehensionResult valid{now - 100, "A.CMP", "", 500, 60, 500, 10, 10, true};
    ComprehensionResult invalid{now - 50, "B.CMP", "", 500, 100, 300, 10, 4, false};
    record({{valid, invalid}, {}, {}});
    const Frame f = pages()[0];
    // Three columns a bar after the scale's six: the bars in columns 11 and 14.
    EXPECT_EQ(f.cells[17][10].ch, full_block);
    // The attribute tells valid from invalid, as well as the glyph.
    EXPECT_EQ(f.cells[17][10].attr, 0x71);
    EXPECT_EQ(f.cells[17][13].ch, shaded_block);
    EXPECT_EQ(f.cells[17][13].attr, 0x74);
    EXPECT_EQ(f.cells[19][10].ch, '*') << "all right";
    EXPECT_EQ(f.cells[19][13].ch, '4') << "four tenths right";
    EXPECT_EQ(f.cells[6][10].ch, full_block) << "500 reaches the top of its scale";
    // An invalid 300 on a 500 scale does not reach row 7, which stays blank.
    EXPECT_EQ(f.cells[6][13].ch, ' ');
    EXPECT_TRUE(frame_shows(f, "Best:   500 wpm, 10 of 10 right (valid)"));
    EXPECT_TRUE(frame_shows(f, "Latest: 300 wpm, 4 of 10 right (invalid)"));
    EXPECT_TRUE(frame_shows(f, "Last 30 days: 1 valid test, too few to compare."));
}

TEST_F(ProgressScreen, ALongArticleNameIsCutAtTheFrame) {
    // A 304-character name; rows 4 and 5 end in the cut mark at column 78, inside the frame that
    // expect_whole_frame checks.
    ComprehensionResult r{now, std::string(300, 'N') + ".CMP", "", 500, 60, 500, 10, 9, true};
    record({{r}, {}, {}});
    const Frame f = pages()[0];
    expect_whole_frame(f);
    EXPECT_EQ(f.cells[3][77].ch, 0xAF) << "» at the page's last column";
    EXPECT_EQ(f.cells[4][77].ch, 0xAF);
}

TEST_F(ProgressScreen, TheChangeOverThirtyDaysIsSaidInWords) {
    // Recognition runs 40, 20 and 1 day back: the first within 30 days is the level 2 run at 200
    // ms, and the last ends at level 3 with 150 ms, so up 1 level and 50 ms shorter.
    record({{},
            {RecognitionRun{0, now - 40 * 86400, 2, 300, 2, 300, {{2, 300, 9, "faster", 2, 200}}},
             RecognitionRun{0, now - 20 * 86400, 2, 200, 2, 200, {{2, 200, 9, "harder", 3, 200}}},
             RecognitionRun{0, now - 86400, 3, 200, 3, 200, {{3, 200, 9, "faster", 3, 150}}}},
            {ScanResult{now - 10 * 86400, "A.ASC", 400, 15, 60, 20}, ScanResult{now, "A.ASC", 333, 15, 60, 20}}});
    const std::vector<Frame> shown = pages();
    EXPECT_TRUE(frame_shows(shown[1], "Best:   level 3 at 200 ms with 9 of 10 right"));
    EXPECT_TRUE(frame_shows(shown[1], "Latest: level 3 at 150 ms, where the last run ended"));
    EXPECT_TRUE(frame_shows(shown[1], "Last 30 days: up 1 level, flash 50 ms shorter (from level 2 at 200 ms)."));
    EXPECT_TRUE(frame_shows(shown[2], "Last 30 days: down 67 words per minute, from 400 to 333."));
}

TEST_F(ProgressScreen, LeftGoesBackAndEscReturnsToTheMenu) {
    // Left from the first page wraps to the third, then goes back to the second.
    for (KeyCode k : {left_key, left_key, esc_key}) backend.press(k.scan, k.ch);
    run_to_end([] { run_progress_screens(); });
    EXPECT_TRUE(frame_shows(frame_at(1), "Progress: Eye Scanning Drill"));
    EXPECT_TRUE(frame_shows(frame_at(2), "Progress: Recognizing Phrases"));
}

// chart_scale_top rounds the largest value up to a round top: 11 to 12, 101 to 120, 412 to 500,
// 2001 to 2400, while exact tops such as 10 and 1000 stay.
TEST(ProgressChart, ScaleTopsAreRoundNumbers) {
    const std::pair<int64_t, int64_t> cases[] = {{1, 1},     {7, 10},    {10, 10},   {11, 12},     {99, 100},
                                                 {101, 120}, {412, 500}, {501, 600}, {1000, 1000}, {2001, 2400}};
    for (auto [largest, top] : cases) EXPECT_EQ(chart_scale_top(largest), top) << largest;
}

}  // namespace
