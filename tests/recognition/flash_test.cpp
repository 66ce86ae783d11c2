#include "recognition/flash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/screen.h"
#include "support/test_support.h"

namespace {

class FlashTest : public ScriptedTest {
protected:
    SavedRect row;

    // Draws the field over a row of background and flashes `phrase`; the
    // program then waits for a key, which shows the erased row.
    void flash(const char* phrase, unsigned ms) {
        fill_rect(1, flash_row, 80, 1, 0x67, 0xB1);
        draw_flash_field(0x1F, row);
        screen_present();
        backend.events.clear();
        backend.frames.clear();
        flash_phrase(phrase, ms, row);
        backend.press(scan_enter, '\r');
        read_key(true);
    }

    std::vector<ScriptEvent> event_kinds() const {
        std::vector<ScriptEvent> kinds;
        for (const RecordedEvent& e : backend.events) kinds.push_back(e.kind);
        return kinds;
    }
};

TEST_F(FlashTest, RetraceWaitWriteWaitEraseAtEveryStep) {
    using enum ScriptEvent;
    for (int step = 0; step <= last_flash_step; ++step) {
        unsigned ms = flash_times_ms[step];
        SCOPED_TRACE(ms);
        flash("pattern", ms);
        // Nothing but the retrace wait before the write, the flash wait after
        // it, and the erase before the program next shows the screen.
        ASSERT_EQ(event_kinds(), (std::vector<ScriptEvent>{present, wait_frame, present, wait_ms, present, key_read}));
        EXPECT_EQ(backend.events[3].value, ms);
        ASSERT_GE(backend.frames.size(), 2u);
        const Frame& shown = backend.frames[backend.frames.size() - 2];
        const Frame& erased = backend.frames.back();
        EXPECT_EQ(frame_row_text(shown, flash_row).substr(35, 9), " pattern ") << "(80 - 7) / 2 + 1 = column 37";
        EXPECT_EQ(shown.cells[flash_row - 1][36].attr, 0x1F);
        EXPECT_EQ(erased.time_us - shown.time_us, ms * 1000ull) << "on screen for exactly the flash time";
        EXPECT_EQ(frame_row_text(erased, flash_row).substr(21, 38), std::string(38, ' '));
        EXPECT_TRUE(rect_has_attr(22, flash_row, 38, 1, 0x3F));
        EXPECT_EQ(row_text(flash_row, 1, 21), std::string(21, '\xB1'));
    }
}

// Presenting a frame takes time on a real display; the flash still lasts
// exactly its milliseconds, counted from the frame boundary it was shown on.
TEST_F(FlashTest, PresentingTimeIsNotAddedToTheFlash) {
    backend.present_cost_us = 700;
    for (unsigned ms : {20u, 100u}) {
        SCOPED_TRACE(ms);
        flash("pattern", ms);
        ASSERT_GE(backend.frames.size(), 2u);
        const Frame& shown = backend.frames[backend.frames.size() - 2];
        const Frame& erased = backend.frames.back();
        EXPECT_EQ(shown.time_us % 16667, 0u) << "shown on a frame boundary";
        EXPECT_EQ(erased.time_us - shown.time_us, ms * 1000ull);
    }
}

TEST_F(FlashTest, FieldAndTargetPoint) {
    fill_rect(1, flash_row, 80, 1, 0x67, 0xB1);
    draw_flash_field(0x70, row);
    EXPECT_TRUE(rect_has_attr(23, flash_row, 17, 1, 0x70));
    EXPECT_TRUE(rect_has_attr(41, flash_row, 18, 1, 0x70));
    EXPECT_EQ(char_at(40, flash_row), 0xF9);
    EXPECT_EQ(attr_at(40, flash_row), 0x1F);
    EXPECT_EQ(char_at(22, flash_row), 0xB1);
    EXPECT_EQ(char_at(59, flash_row), 0xB1);
}

TEST_F(FlashTest, APhraseTooLongForTheFieldLeavesNothingBehind) {
    std::string phrase(60, 'w');  // columns 11 to 70
    flash(phrase.c_str(), 100);
    EXPECT_EQ(frame_row_text(backend.frames[backend.frames.size() - 2], flash_row).substr(10, 60), phrase);
    EXPECT_EQ(row_text(flash_row, 1, 21), std::string(21, '\xB1'));
    EXPECT_EQ(row_text(flash_row, 60, 21), std::string(21, '\xB1'));
    EXPECT_TRUE(rect_has_attr(60, flash_row, 21, 1, 0x67));
}

}  // namespace
