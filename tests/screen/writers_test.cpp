/*
 * Checks the plain grid writers: centred text, length-limited text and rectangle fills. It also
 * checks their clipping to the 80 by 25 grid, screen_init's choice between colour and monochrome,
 * and the retrace wait the scripted backend records.
 */
#include "support/test_support.h"

namespace {

class WritersTest : public ScriptedTest {};

// Spare columns are halved with the smaller half on the left. With 5 letters in 80, 75 are spare,
// 37 go left and the word starts at 38. 4 letters start at 39. Between 23 and 58, 6 letters leave
// 30, so they start at 23 + 15 = 38.
TEST_F(WritersTest, CentredTextPutsTheSmallerHalfOnTheLeft) {
    struct Case {
        int left, right, length, start;
    } cases[] = {{1, 80, 5, 38}, {1, 80, 4, 39}, {1, 80, 80, 1}, {23, 58, 6, 38}, {1, 80, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        clear_screen_cells();
        std::string word(c.length, 'w');
        put_text_centred(14, c.left, c.right, 0x1F, word.c_str());
        size_t first = row_text(14).find('w');
        if (c.length == 0)
            EXPECT_EQ(first, std::string::npos);
        else
            EXPECT_EQ(static_cast<int>(first) + 1, c.start);
    }
}

// Writes at most max characters, stopping sooner at the text's end; a max of 0 writes nothing.
TEST_F(WritersTest, PutTextNStopsAtMaxOrAtTheEndOfTheText) {
    put_text_n(1, 1, 0x1F, "abcdef", 0);
    EXPECT_EQ(row_text(1, 1, 6), "      ");
    put_text_n(1, 1, 0x1F, "abcdef", 3);
    EXPECT_EQ(row_text(1, 1, 6), "abc   ");
    put_text_n(1, 2, 0x1F, "abc", 200);
    EXPECT_EQ(row_text(2, 1, 4), "abc ");
}

// Cells outside columns 1 to 80 and rows 1 to 25 are skipped. Text is cut at column 80, and fills
// are clipped to the grid, even from negative origins.
TEST_F(WritersTest, NoWriterReachesOutsideTheGrid) {
    GridSnapshot before = snapshot_grid();
    put_cell(0, 1, 0x1F, 'x');
    put_cell(81, 1, 0x1F, 'x');
    put_cell(1, 0, 0x1F, 'x');
    put_cell(1, 26, 0x1F, 'x');
    put_text(26, 1, 0x1F, "below the screen");
    put_text(0, 1, 0x1F, "above the screen");
    EXPECT_TRUE(before == snapshot_grid());

    put_text(1, 78, 0x1F, "abcdef");
    EXPECT_EQ(row_text(1, 78, 3), "abc");
    EXPECT_EQ(row_text(2), std::string(80, ' ')) << "text never wraps to the next row";
    fill_rect(75, 24, 10, 10, 0x1F, '#');
    EXPECT_EQ(row_text(25, 75, 6), "######");
    fill_attr(-5, -5, 200, 200, 0x42);
    EXPECT_TRUE(rect_has_attr(1, 1, 80, 25, 0x42));
}

TEST_F(WritersTest, FillRectAndFillAttr) {
    fill_rect(3, 2, 4, 2, 0x1F, 0xB1);
    // A zero width or height fills nothing.
    fill_rect(1, 1, 0, 5, 0x1F, 'z');
    fill_rect(1, 1, 5, 0, 0x1F, 'z');
    EXPECT_EQ(row_text(1), std::string(80, ' '));
    EXPECT_EQ(row_text(2, 1, 8), "  \xB1\xB1\xB1\xB1  ");
    EXPECT_TRUE(rect_has_attr(3, 2, 4, 2, 0x1F));
    // fill_attr changes only attributes; the characters stay.
    fill_attr(4, 3, 2, 1, 0x70);
    EXPECT_EQ(row_text(3, 3, 4), "\xB1\xB1\xB1\xB1");
    EXPECT_EQ(attr_at(4, 3), 0x70);
    EXPECT_EQ(attr_at(6, 3), 0x1F);
}

// Colour is chosen only for a colour display with mono_switch off. Every init resets markup_attr
// to 0x0F and the width to 80.
TEST_F(WritersTest, InitChoosesColourOrMonochrome) {
    struct Case {
        bool mono_display, mono_switch, colour;
    } cases[] = {{false, false, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        backend.monochrome = c.mono_display;
        mono_switch = c.mono_switch;
        markup_attr = 0x42;
        screen_init();
        EXPECT_EQ(colour_display, c.colour);
        EXPECT_EQ(markup_attr, 0x0F);
        EXPECT_EQ(screen_columns, 80);
    }
}

// On colour the wait is a frame event; otherwise it is a 16 ms wait.
TEST_F(WritersTest, RetraceWaitIsAFrameOnColourAndSixteenMillisecondsOnMono) {
    wait_retrace();
    ASSERT_FALSE(backend.events.empty());
    EXPECT_EQ(backend.events.back().kind, ScriptEvent::wait_frame);
    colour_display = false;
    wait_retrace();
    EXPECT_EQ(backend.events.back().kind, ScriptEvent::wait_ms);
    EXPECT_EQ(backend.events.back().value, 16u);
}

}  // namespace
