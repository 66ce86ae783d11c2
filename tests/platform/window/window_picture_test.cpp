/*
 * Checks WindowPicture, which keeps the latest cell grid and cursor and turns them into pixels.
 * take reports whether anything differs from the last grid taken. redraw renders only when the
 * grid or a blink phase changed, or after mark_stale. blink_moved says whether a redraw is due at
 * a given time. The expected pixels come from render_grid, so the picture must match a direct
 * render.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/window/window_picture.h"

namespace {
void fill_grid(CellGrid& cells, uint8_t attr) {
    for (auto& row : cells)
        for (Cell& cell : row) cell = Cell{'x', attr};
}

TEST(WindowPicture, TakesAGridOnlyWhenItsCellsOrCursorDiffer) {
    CellGrid cells;
    fill_grid(cells, 0x1F);
    CursorState cursor{CursorShape::underline, 3, 4};
    WindowPicture picture;
    EXPECT_TRUE(picture.take(cells, cursor));
    EXPECT_FALSE(picture.take(cells, cursor));
    // Changing only the last cell is enough to count as different.
    cells[24][79].ch = 'y';
    EXPECT_TRUE(picture.take(cells, cursor));
    // A cursor move with unchanged cells is also a difference.
    cursor.column = 5;
    EXPECT_TRUE(picture.take(cells, cursor));
    EXPECT_FALSE(picture.take(cells, cursor));
}

// Drawn once per change of grid or blink phase, and always the grid last taken.
TEST(WindowPicture, RedrawsTheGridLastTakenOncePerChange) {
    CellGrid first, second;
    fill_grid(first, 0x1F);
    fill_grid(second, 0x4E);
    CursorState cursor{CursorShape::hidden, 1, 1};
    WindowPicture picture;
    // Two takes before a redraw: only the second grid is drawn.
    picture.take(first, cursor);
    picture.take(second, cursor);
    EXPECT_TRUE(picture.redraw(0));
    std::vector<uint32_t> expected(window_picture_width * window_picture_height);
    render_grid(second, cursor, blink_phase(0), expected.data());
    EXPECT_EQ(std::memcmp(picture.pixels(), expected.data(), expected.size() * sizeof(uint32_t)), 0);

    // 1 ms later neither the grid nor the text blink phase has changed, so nothing is drawn.
    EXPECT_FALSE(picture.redraw(1000));
    // The text blink phase flips at text_blink_half_us; a second call at that same time has
    // nothing new.
    EXPECT_TRUE(picture.redraw(text_blink_half_us));
    EXPECT_FALSE(picture.redraw(text_blink_half_us));
    // mark_stale forces one redraw even though nothing changed.
    picture.mark_stale();
    EXPECT_TRUE(picture.redraw(text_blink_half_us));
}

struct BlinkCase {
    const char* name;
    uint8_t attr;  // of every cell; 0x80 blinks
    CursorShape cursor;
    uint64_t asked_us;  // the picture was drawn at 0
    bool moved;
};

void PrintTo(const BlinkCase& c, std::ostream* out) { *out << c.name; }

class WindowPictureBlink : public testing::TestWithParam<BlinkCase> {};

TEST_P(WindowPictureBlink, SaysWhetherBlinkingCellsOrTheCursorChangedSinceDrawn) {
    const BlinkCase& c = GetParam();
    CellGrid cells;
    fill_grid(cells, c.attr);
    WindowPicture picture;
    picture.take(cells, CursorState{c.cursor, 10, 10});
    // The picture is drawn at time 0. blink_moved then compares the phases at asked_us with those
    // drawn, counting only what is visible: blinking cells and a cursor that is not hidden.
    picture.redraw(0);
    EXPECT_EQ(picture.blink_moved(c.asked_us), c.moved);
}

// The third case shows the text phase does not flip one microsecond early. The last is false
// because the cursor's phase has come full circle and no cell blinks.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPictureBlink,
    testing::Values(
        BlinkCase{"nothing blinks", 0x1F, CursorShape::hidden, text_blink_half_us, false},
        BlinkCase{"blinking cells at their half period", 0x9F, CursorShape::hidden, text_blink_half_us, true},
        BlinkCase{"blinking cells before it", 0x9F, CursorShape::hidden, text_blink_half_us - 1, false},
        BlinkCase{"blinking cells when only the cursor's phase moved", 0x9F, CursorShape::hidden,
                  cursor_blink_half_us, false},
        BlinkCase{"the cursor at its half period", 0x1F, CursorShape::underline, cursor_blink_half_us, true},
        BlinkCase{"the cursor back in the phase drawn", 0x1F, CursorShape::block, 2 * cursor_blink_half_us,
                  false}),
    [](const testing::TestParamInfo<BlinkCase>& info) { return std::to_string(info.index); });
}  // namespace
