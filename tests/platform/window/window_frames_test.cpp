#include <gtest/gtest.h>

#include "platform/window/window_frames.h"

namespace {
// A display refreshing every period_us from time 0: a frame shown goes out
// on the next refresh after now.
struct FakeRefreshClock : RefreshClock {
    double period_us;
    uint64_t now = 0;
    int frames_shown = 0;
    explicit FakeRefreshClock(double hz) : period_us(1e6 / hz) {}
    uint64_t refresh(long n) const { return static_cast<uint64_t>(n * period_us + 0.5); }
    uint64_t now_us() override { return now; }
    uint64_t show_frame() override {
        long n = 0;
        while (refresh(n) <= now) ++n;
        now = refresh(n);
        ++frames_shown;
        return now;
    }
};

// The recognition drill's flash as the platform sees it: the retrace wait,
// the grid with the phrase, the wait, the grid without it.
FlashRecord flash(FrameTimeline& timeline, unsigned ms) {
    timeline.wait_frame();
    timeline.show_changed_grid();
    EXPECT_TRUE(timeline.wait_ms_in_frames(ms));
    timeline.show_changed_grid();
    EXPECT_EQ(timeline.flashes.size(), 1u);
    return timeline.flashes.empty() ? FlashRecord{} : timeline.flashes.back();
}

TEST(WindowFrames, FlashLastsTheNearestWholeNumberOfFrames) {
    struct Case {
        unsigned ms;
        double hz;
        unsigned frames;
    };
    const Case cases[] = {
        {20, 60, 1}, {20, 144, 3}, {200, 60, 12}, {1000, 75, 75}, {1, 60, 1},  // never less than one frame
        {30, 60, 2}, {24, 60, 1},
    };
    for (const Case& c : cases) {
        FakeRefreshClock clock(c.hz);
        clock.now = 12'345;  // mid-frame
        FrameTimeline timeline(clock, clock.period_us);
        FlashRecord shown = flash(timeline, c.ms);
        EXPECT_EQ(shown.frames, c.frames) << c.ms << " ms at " << c.hz << " Hz";
        EXPECT_NEAR(shown.measured_ms(), c.frames * clock.period_us / 1000, 0.002)
            << c.ms << " ms at " << c.hz << " Hz";
        EXPECT_EQ(shown.asked_ms, c.ms);
    }
}

TEST(WindowFrames, FlashGoesOutOnTheRefreshAfterTheRetraceWait) {
    FakeRefreshClock clock(60);
    clock.now = 1'000;
    FrameTimeline timeline(clock, clock.period_us);
    FlashRecord shown = flash(timeline, 200);
    EXPECT_EQ(shown.shown_us, clock.refresh(2));  // refresh 1 was the retrace
    EXPECT_EQ(shown.erased_us, clock.refresh(14));
    EXPECT_NEAR(shown.measured_ms(), 200.0, 0.01);
}

TEST(WindowFrames, UnchangedGridAfterTheRetraceCountsFromTheRetrace) {
    FakeRefreshClock clock(60);
    FrameTimeline timeline(clock, clock.period_us);
    timeline.wait_frame();
    ASSERT_TRUE(timeline.wait_ms_in_frames(50));
    timeline.show_changed_grid();
    ASSERT_EQ(timeline.flashes.size(), 1u);
    EXPECT_EQ(timeline.flashes[0].shown_us, clock.refresh(1));
    EXPECT_EQ(timeline.flashes[0].erased_us, clock.refresh(4));
}

TEST(WindowFrames, WaitsOutsideAFlashAreLeftToTheClock) {
    FakeRefreshClock clock(60);
    FrameTimeline timeline(clock, clock.period_us);
    EXPECT_FALSE(timeline.wait_ms_in_frames(100));  // no retrace wait before it
    timeline.show_changed_grid();
    EXPECT_FALSE(timeline.wait_ms_in_frames(100));
    timeline.wait_frame();
    timeline.show_changed_grid();
    ASSERT_TRUE(timeline.wait_ms_in_frames(100));
    EXPECT_FALSE(timeline.wait_ms_in_frames(100));  // a second wait is an ordinary one
    EXPECT_TRUE(timeline.flashes.empty());
}

TEST(WindowFrames, PacedFramesFallOnTheNextPointOfTheRefreshGrid) {
    const double period = 1e6 / 60;  // 16666.67 us
    struct Case {
        uint64_t now, previous, expected;
    };
    const Case cases[] = {
        {0, 0, 16667},
        {16667 + 300, 16667, 33333},  // just after a frame went out: the next point, not one
                                      // later
        {20'000, 0, 33333},
        {16666, 0, 16667},
        {16667, 16667, 33333},   // never twice on one point
        {40'000, 16667, 50000},  // a late caller does not catch up missed points
    };
    for (const Case& c : cases)
        EXPECT_EQ(next_paced_frame_us(c.now, c.previous, period), c.expected) << c.now << " after " << c.previous;
}

TEST(WindowFrames, EachFlashIsReportedOnceWithItsLogLine) {
    FakeRefreshClock clock(60);
    FrameTimeline timeline(clock, clock.period_us);
    std::vector<std::string> lines;
    timeline.on_flash = [&](const FlashRecord& f) { lines.push_back(flash_log_line(f)); };
    flash(timeline, 20);
    timeline.show_changed_grid();  // later changes are not flashes
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "lorivane: flash asked 20 ms, refresh 16.667 ms, 1 frames, measured 16.667 ms");
}
}  // namespace
