/*
 * Checks the keyboard layer against the scripted backend. read_key and poll_key leave the latest
 * key in key_scan and key_char, and the flush flag decides whether keys pressed before the call
 * are dropped. Blocking calls present the grid first. Keys carry a press time in microseconds,
 * checked against backend.now_us.
 */
#include "screen/keys.h"

#include "screen/cursor.h"
#include "support/test_support.h"

namespace {

class KeysTest : public ScriptedTest {};

// A tab scan code with character 0 is reported as scan_shift_tab; a plain tab keeps its scan and
// 0x09.
TEST_F(KeysTest, ReadKeyStoresScanAndCharacterAndMapsShiftTab) {
    backend.press(scan_tab, 0x09);
    backend.press(scan_tab, 0x00);
    backend.press(0x15, 'y');
    read_key(true);
    EXPECT_EQ(key_scan, scan_tab);
    EXPECT_EQ(key_char, 0x09);
    read_key(true);
    EXPECT_EQ(key_scan, scan_shift_tab);
    EXPECT_EQ(key_char, 0);
    read_key(true);
    EXPECT_EQ(key_scan, 0x15);
    EXPECT_EQ(key_char, 'y');
}

TEST_F(KeysTest, FlushDiscardsKeysPressedBeforeTheRead) {
    // With the clock at 5000, the keys from 1000 and 2000 are already pending and a flushing read
    // drops them. The read then waits for the key at 9000, moving the clock there.
    backend.press_at(1000, 0x1E, 'a');
    backend.press_at(2000, 0x30, 'b');
    backend.press_at(9000, 0x2E, 'c');
    backend.now_us = 5000;
    read_key(true);
    EXPECT_EQ(key_char, 'c');
    EXPECT_EQ(backend.now_us, 9000u) << "the read waited for the key";
}

TEST_F(KeysTest, ReadWithoutFlushTakesTheOldestKey) {
    backend.press_at(1000, 0x1E, 'a');
    backend.press_at(2000, 0x30, 'b');
    backend.now_us = 5000;
    read_key(false);
    EXPECT_EQ(key_char, 'a');
}

// A poll clears both key values when nothing is pending. It takes a key only once the clock
// reaches its press time, and never moves the clock.
TEST_F(KeysTest, PollNeverWaits) {
    key_scan = 0x48;
    key_char = 'x';
    poll_key(false);
    EXPECT_EQ(key_scan, 0);
    EXPECT_EQ(key_char, 0);
    backend.press_at(100, 0x1E, 'a');
    poll_key(false);
    EXPECT_EQ(key_char, 0) << "the key is not pressed yet";
    backend.now_us = 100;
    poll_key(false);
    EXPECT_EQ(key_char, 'a');
    EXPECT_EQ(backend.now_us, 100u);
}

// backend.shown holds the presented grid by row and column, so text written before each blocking
// call is already on it when the call waits.
TEST_F(KeysTest, BlockingCallsShowTheGridFirst) {
    put_text(1, 1, 0x1F, "shown");
    backend.press(0x1C, 0x0D);
    read_key(true);
    EXPECT_EQ(backend.shown[0][0].ch, 's');
    put_text(2, 1, 0x1F, "later");
    wait_ms(5);
    EXPECT_EQ(backend.shown[1][0].ch, 'l');
}

// A key pressed the moment a new frame shows answers that frame, whether the
// read flushes or not, for reads and polls alike.
TEST_F(KeysTest, AKeyPressedRightAfterTheFrameShowsIsNeverFlushed) {
    // press_after_present times a key just after the next present, so a flush may only drop keys
    // older than the frame the call shows.
    for (bool flush : {true, false}) {
        SCOPED_TRACE(flush ? "flush" : "no flush");
        backend.press_after_present(0x50, 0);
        read_key(flush);
        EXPECT_EQ(key_scan, 0x50);
        backend.press_after_present(0x48, 0);
        poll_key(flush);
        EXPECT_EQ(key_scan, 0x48);
    }
}

// A paste is pending as a single unit. read_key and poll_key drop it whole, while
// read_key_or_paste returns it as scan_paste with its text in pasted_text().
TEST_F(KeysTest, APasteIsOneUnitThatOnlyTheTextReadSees) {
    backend.paste("~/texts/articles");
    backend.press(0x1C, 0x0D);
    read_key(false);
    EXPECT_EQ(key_scan, scan_enter) << "the paste was dropped whole, not read as keys";

    backend.paste("~/texts/articles");
    read_key_or_paste(false);
    EXPECT_EQ(key_scan, scan_paste);
    EXPECT_EQ(pasted_text(), "~/texts/articles");

    backend.paste("x", 0);
    backend.press_at(0, 0x1E, 'a');
    backend.press_at(0, 0x30, 'b');
    poll_key(false);
    EXPECT_EQ(key_char, 'a') << "a poll skips nothing but the paste";
}

// Returns the position of the character in the set, comparing only the low byte, or -1 when
// nothing matches.
TEST_F(KeysTest, CharInSet) {
    EXPECT_EQ(char_in_set("YyNn", 'y'), 1);
    EXPECT_EQ(char_in_set("YyNn", 'n' + 256), 3) << "only the low 8 bits count";
    EXPECT_EQ(char_in_set("YyNn", 0), -1) << "the terminator is no member";
    EXPECT_EQ(char_in_set("YyNn", 'x'), -1);
    EXPECT_EQ(char_in_set("", 'x'), -1);
}

// show_cursor(0) gives a block and show_cursor(1) an underline. Shape and position reach the
// backend only when the grid is presented.
TEST_F(KeysTest, CursorShapesReachThePlatform) {
    show_cursor(0);
    move_cursor(10, 5);
    screen_present();
    EXPECT_EQ(backend.shown_cursor.shape, CursorShape::block);
    EXPECT_EQ(backend.shown_cursor.column, 10);
    show_cursor(1);
    screen_present();
    EXPECT_EQ(backend.shown_cursor.shape, CursorShape::underline);
    hide_cursor();
    screen_present();
    EXPECT_EQ(backend.shown_cursor.shape, CursorShape::hidden);
}

}  // namespace
