/*
 * Tests message_box and ask, which show a framed message built from a MessageTable of text lines.
 * A row or column of 0 centres the box on that axis. box_mode_save keeps the cells under the box
 * and its shadow in box_save, box_mode_remove puts them back, and box_mode_draw draws without
 * saving. ask shows a box, drops keys typed before it appeared, and waits for a key from its set
 * or Esc. It returns that key in upper case and restores the screen. SetUp paints a 0xB1
 * background in 0x67, so drawn cells and restored cells can be told apart.
 */
#include "dialogs/message_box.h"

#include "app/main_menu.h"
#include "app/shell.h"
#include "screen/keys.h"
#include "support/test_support.h"

namespace {

class MessageBoxTest : public ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    }
};

// The geometry of one table's box: the column and row passed in, and the left, top, width and
// height expected.
struct GeometryCase {
    const char* name;
    MessageTable table;
    int column, row;  // as given
    int left, top, width, height;
};

TEST_F(MessageBoxTest, GeometryFollowsTheVisibleTextAndCentres) {
    // Quit is 34 wide at column 24, leaving 23 columns on each side, and 5 high at row 11, leaving
    // 10 rows above and below. Main help keeps the given column 2, and at 23 rows high its top of
    // 2 leaves one row above and one below.
    const GeometryCase cases[] = {
        {"quit", quit_table, 0, 0, 24, 11, 34, 5},
        {"already loaded", already_loaded_table, 0, 0, 19, 10, 44, 6},
        {"out of memory", out_of_memory_table, 0, 0, 17, 10, 48, 7},
        {"main help", main_help_table, 2, 0, 2, 2, 77, 23},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        fill_rect(1, 1, 80, 25, 0x67, 0xB1);
        message_box(c.column, c.row, 0x76, c.table, box_mode_save);
        EXPECT_EQ(box_save.column, c.left);
        EXPECT_EQ(box_save.row, c.top);
        // The saved area is two columns wider and one row taller than the box, taking in the
        // shadow that starts at column left + width and row top + 1.
        EXPECT_EQ(box_save.rect.width, c.width + 2);
        EXPECT_EQ(box_save.rect.height, c.height + 1);
        EXPECT_EQ(char_at(c.left, c.top), 0xDA);
        EXPECT_EQ(char_at(c.left + c.width - 1, c.top + c.height - 1), 0xD9);
        EXPECT_EQ(attr_at(c.left + c.width, c.top + 1), 0x08) << "shadow";
        // Each case removes its box, so the next case starts from the bare background.
        message_box(0, 0, 0, nullptr, box_mode_remove);
    }
}

TEST_F(MessageBoxTest, LinesContinueInTheColourThePreviousLineEndedIn) {
    message_box(0, 0, 0x76, already_loaded_table, box_mode_save);
    // Box at column 19, row 10: line j at row 11 + j from column 21.
    EXPECT_EQ(row_text(11, 21, 8), "    A fi");
    EXPECT_TRUE(rect_has_attr(21, 11, 4, 1, 0x76)) << "the opening spaces are in the box's attribute";
    EXPECT_EQ(attr_at(25, 11), 0x71);
    EXPECT_EQ(row_text(12, 21, 5), "Would");
    EXPECT_TRUE(rect_has_attr(21, 12, 40, 1, 0x71)) << "line 2 has no code of its own";
    EXPECT_EQ(row_text(14, 34, 7), "<Y>es o");
    EXPECT_EQ(attr_at(35, 14), 0x7F);
    EXPECT_EQ(attr_at(34, 14), 0x71);
}

TEST_F(MessageBoxTest, MonochromeShowsEveryLineInTheBoxAttribute) {
    mono_switch = true;
    screen_init();
    message_box(0, 0, 0x76, quit_table, box_mode_save);
    EXPECT_TRUE(rect_has_attr(24, 11, 34, 5, 0x76));
    // Column 58 is the first column past the quit box.
    EXPECT_EQ(attr_at(58, 12), 0x67) << "no shadow";
}

TEST_F(MessageBoxTest, AskReturnsUpperCaseAndRestoresTheScreen) {
    struct Case {
        KeyCode key;
        char result;
        uint8_t scan;
    } cases[] = {{{0x15, 'y'}, 'Y', 0x15}, {{0x31, 'N'}, 'N', 0x31}, {{scan_esc, 0x1B}, 0x1B, scan_esc}};
    for (Case c : cases) {
        put_text(12, 30, 0x1F, "under the box");
        GridSnapshot before = snapshot_grid();
        // Space, Enter and 'a' are not in "YyNn", and all three come before the answer key.
        backend.press(scan_space, ' ');
        backend.press(scan_enter, 0x0D);
        backend.press(0x1E, 'a');
        backend.press(c.key.scan, c.key.ch);
        char got = 0;
        run_to_end([&] { got = ask(0, 0, 0x76, quit_table, "YyNn"); });
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(key_char, static_cast<uint8_t>(c.result));
        EXPECT_EQ(key_scan, c.scan);
        EXPECT_EQ(backend.keys_left(), 0u) << "Space, Enter and other letters are read and dropped";
        EXPECT_TRUE(before == snapshot_grid()) << "the box and its shadow are gone";
    }
}

TEST_F(MessageBoxTest, KeysPressedBeforeTheBoxAppearedAreFlushed) {
    // The 'y' is stamped at time 0 and the clock then moves to 10, so it counts as typed before
    // the box opened and is dropped. The 'n' that follows is the answer.
    backend.press_at(0, 0x15, 'y');  // typed ahead
    backend.now_us = 10;
    backend.press(0x31, 'n');
    run_to_end([&] { ask(0, 0, 0x76, quit_table, "YyNn"); });
    EXPECT_EQ(key_char, 'N');
}

TEST_F(MessageBoxTest, SpaceSetClosesOnlyOnSpaceOrEsc) {
    backend.press(0x15, 'y');
    backend.press(scan_enter, 0x0D);
    backend.press(scan_space, ' ');
    // With " " as the set, 'y' and Enter are passed over, and Space closes the box.
    run_to_end([&] { ask(0, 0, 0x76, about_table, " "); });
    EXPECT_EQ(key_char, ' ');
    EXPECT_EQ(backend.keys_left(), 0u);
}

TEST_F(MessageBoxTest, TwoSavedBoxesRestoreOnlyTheSecond) {
    GridSnapshot empty = snapshot_grid();
    message_box(0, 0, 0x76, out_of_memory_table, box_mode_save);
    GridSnapshot with_first = snapshot_grid();
    message_box(0, 0, 0x76, quit_table, box_mode_save);
    // Removal restores the cells under the second box, which include the first box. The background
    // that the first save held is not brought back.
    message_box(0, 0, 0, nullptr, box_mode_remove);
    EXPECT_TRUE(with_first == snapshot_grid());
    EXPECT_FALSE(empty == snapshot_grid());
}

TEST_F(MessageBoxTest, UnsavedBoxStaysUnderBoxesShownAndRemovedOverIt) {
    const char* const warning[] = {"~71Selecting a file that is not plain text may look odd.", nullptr};
    // box_mode_draw shows the warning at row 22 without saving. After ask, the screen is back to
    // the state with the warning still showing.
    message_box(0, 22, 0x76, warning, box_mode_draw);
    GridSnapshot with_warning = snapshot_grid();
    backend.press(scan_space, ' ');
    run_to_end([&] { ask(0, 0, 0x76, main_help_table, " "); });
    EXPECT_TRUE(with_warning == snapshot_grid());
}

}  // namespace
