/*
 * Checks boxes, shadows, rectangle save and restore, and the title image reader against the
 * scripted 80 by 25 grid of ScriptedTest. Drawing calls write characters and attributes into that
 * grid. The tests read the grid back cell by cell, or compare it whole through snapshots. A
 * SavedRect filled by save_rect or read_title_image is put back later with restore_rect at any
 * position.
 */
#include "screen/boxes.h"

#include "screen/title_image.h"
#include "support/test_support.h"

namespace {

class BoxesTest : public ScriptedTest {};

TEST_F(BoxesTest, SmallestBoxHasFrameAndOneBlankCell) {
    // Width and height 3 are the smallest accepted: the frame takes two cells each way and leaves
    // one inside. Column 4 keeps 0x07, so nothing is written past the given width.
    draw_box(1, 1, 3, 3, 0x76, single_frame);
    EXPECT_EQ(row_text(1, 1, 4), "\xDA\xC4\xBF ");
    EXPECT_EQ(row_text(2, 1, 4), "\xB3 \xB3 ");
    EXPECT_EQ(row_text(3, 1, 4), "\xC0\xC4\xD9 ");
    EXPECT_TRUE(rect_has_attr(1, 1, 3, 3, 0x76));
    EXPECT_EQ(attr_at(4, 1), 0x07);
}

TEST_F(BoxesTest, DoubleFrameAndFullWidthBox) {
    // At 80 wide, the top and bottom rows hold 78 fill characters between the two corners.
    draw_box(1, 1, 80, 4, 0x30, double_frame);
    EXPECT_EQ(row_text(1), "\xC9" + std::string(78, '\xCD') + "\xBB");
    EXPECT_EQ(row_text(2), "\xBA" + std::string(78, ' ') + "\xBA");
    EXPECT_EQ(row_text(4), "\xC8" + std::string(78, '\xCD') + "\xBC");
}

TEST_F(BoxesTest, RefusesBoxesTooSmallOrTooLarge) {
    GridSnapshot before = snapshot_grid();
    struct Size {
        int width, height;
    } refused[] = {{2, 5}, {5, 2}, {0, 0}, {81, 5}, {5, 26}};
    for (Size s : refused) draw_box(1, 1, s.width, s.height, 0x76, single_frame);
    EXPECT_TRUE(before == snapshot_grid());
}

TEST_F(BoxesTest, ShadowDarkensTwoStripsAndKeepsCharacters) {
    put_text(5, 1, 0x67, std::string(80, '\xB1').c_str());
    fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    // Traced for a box at column 10, row 3, 20 wide and 5 high. The right strip is columns 30 and
    // 31 from row 4 to row 8, one row lower than the box. The bottom strip is row 8 from column 12
    // to 29. Only attributes turn to 0x08.
    draw_shadow(10, 3, 20, 5);
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            bool right_strip = (col == 30 || col == 31) && row >= 4 && row <= 8;
            bool bottom_strip = row == 8 && col >= 12 && col <= 29;
            SCOPED_TRACE(testing::Message() << col << "," << row);
            EXPECT_EQ(attr_at(col, row), right_strip || bottom_strip ? 0x08 : 0x67);
            EXPECT_EQ(char_at(col, row), 0xB1);
        }
}

TEST_F(BoxesTest, ShadowAtTheRightEdgeAndOnMonochrome) {
    // A box ending at column 78 still gets both shadow columns, 79 and 80.
    draw_shadow(1, 1, 78, 5);
    EXPECT_EQ(attr_at(79, 2), 0x08);
    EXPECT_EQ(attr_at(80, 6), 0x08);
    clear_screen_cells();
    // Off a colour display the shadow draws nothing, so the grid must stay as it was.
    colour_display = false;
    GridSnapshot before = snapshot_grid();
    draw_shadow(10, 3, 20, 5);
    EXPECT_TRUE(before == snapshot_grid());
}

TEST_F(BoxesTest, SaveAndRestoreKeepCharactersAndAttributes) {
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col)
            put_cell(col, row, static_cast<uint8_t>(row * 3 + col), static_cast<uint8_t>(col + row));
    GridSnapshot before = snapshot_grid();
    static SavedRect rect;
    // Saves the 12 by 6 block at column 10, row 5. The whole grid is then blanked, so only the
    // restore can bring those cells back, and column 9 stays blank.
    save_rect(10, 5, 12, 6, rect);
    EXPECT_EQ(rect.width, 12);
    EXPECT_EQ(rect.height, 6);
    fill_rect(1, 1, 80, 25, 0x00, ' ');
    restore_rect(10, 5, rect);
    for (int row = 5; row < 11; ++row)
        for (int col = 10; col < 22; ++col) EXPECT_EQ(screen_cells[row - 1][col - 1], before.cells[row - 1][col - 1]);
    EXPECT_EQ(char_at(9, 5), ' ');

    restore_rect(1, 20, rect);  // another place: the same picture moves there
    // The block's first cell, grid index [4][9], lands at [19][0]; its last, [9][20], lands at
    // [24][11].
    EXPECT_EQ(screen_cells[19][0], before.cells[4][9]);
    EXPECT_EQ(screen_cells[24][11], before.cells[9][20]);
}

TEST_F(BoxesTest, WholeScreenSaveRestoresEverything) {
    for (int col = 1; col <= 80; ++col) put_cell(col, 25, 0x1F, static_cast<uint8_t>(col));
    GridSnapshot before = snapshot_grid();
    static SavedRect rect;
    // The full 80 by 25 size is accepted, so a whole screen comes back unchanged.
    save_rect(1, 1, 80, 25, rect);
    fill_rect(1, 1, 80, 25, 0x00, 'x');
    restore_rect(1, 1, rect);
    EXPECT_TRUE(before == snapshot_grid());
}

// Each test writes image files into its own temporary directory. cells_bytes builds count cells as
// character and attribute byte pairs, the layout the image holds after its 7-byte header.
class TitleImageTest : public ScriptedTest {
protected:
    TempDir dir;
    static std::string cells_bytes(int count, uint8_t ch, uint8_t attr) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += {static_cast<char>(ch), static_cast<char>(attr)};
        return bytes;
    }
};

TEST_F(TitleImageTest, HeaderMeansNothingAndCellsFillTheScreen) {
    // 2000 cells fill 80 by 25, and byte 2 * 81 is the character of cell 81. The 7 header bytes
    // are ignored: zeros and text give the same picture, and bytes past the cells are dropped.
    std::string cells = cells_bytes(2000, 'A', 0x1E);
    cells[2 * 81] = 'Z';  // column 2, row 2
    static SavedRect zero_header, other_header;
    ASSERT_TRUE(read_title_image(dir.write("a.scn", std::string(7, '\0') + cells), zero_header));
    ASSERT_TRUE(read_title_image(dir.write("b.scn", "LVTITLE" + cells + "trailing bytes"), other_header));
    restore_rect(1, 1, zero_header);
    GridSnapshot first = snapshot_grid();
    EXPECT_EQ(char_at(2, 2), 'Z');
    EXPECT_EQ(attr_at(80, 25), 0x1E);
    restore_rect(1, 1, other_header);
    EXPECT_TRUE(first == snapshot_grid());
}

TEST_F(TitleImageTest, ShortOrEmptyFileShowsBlankCellsForWhatItLacks) {
    static SavedRect rect;
    // Header, 80 cells for row 1 and a single byte of a second cell. The half cell is not kept,
    // and every missing cell reads as a blank with attribute 0x00.
    ASSERT_TRUE(read_title_image(dir.write("short.scn", "1234567" + cells_bytes(80, 'Q', 0x4E) + "R"), rect));
    restore_rect(1, 1, rect);
    EXPECT_EQ(row_text(1), std::string(80, 'Q'));
    EXPECT_EQ(char_at(1, 2), ' ') << "a half cell is not shown";
    EXPECT_EQ(attr_at(1, 2), 0x00);
    EXPECT_EQ(row_text(25), std::string(80, ' '));

    ASSERT_TRUE(read_title_image(dir.write("empty.scn", ""), rect));
    restore_rect(1, 1, rect);
    EXPECT_TRUE(rect_has_attr(1, 1, 80, 25, 0x00));
    // Short and empty files still read; only a file that cannot be opened fails.
    EXPECT_FALSE(read_title_image(dir.path() + "/missing.scn", rect));
}

}  // namespace
