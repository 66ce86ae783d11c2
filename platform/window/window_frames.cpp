/*
 * Counts flashes in display refreshes. FrameTimeline steps from idle through retrace_seen and
 * shown to held as wait_frame, changed grids and waits arrive, and it asks its RefreshClock for
 * every frame it shows. A held flash is recorded only when the next changed grid goes out. Any
 * wait outside that sequence falls back to a chained clock wait in frame_paced_wait_until.
 */
#include "platform/window/window_frames.h"

#include <cmath>
#include <cstdio>

unsigned flash_frames(unsigned ms, double refresh_period_us) {
    // At a 16 667 us period, 16 ms rounds 0.96 to 1 frame; 1 ms rounds to 0 and is raised to 1.
    long frames = std::lround(ms * 1000.0 / refresh_period_us);
    return frames < 1 ? 1u : static_cast<unsigned>(frames);
}

uint64_t next_paced_frame_us(uint64_t now_us, uint64_t previous_frame_us, double refresh_period_us) {
    auto point = [&](double n) { return static_cast<uint64_t>(std::llround(n * refresh_period_us)); };
    // With a 16 667 us period and now at 40 000, n is 3 and the point is 50 001; n then steps on
    // while that point is not past the previous frame.
    double n = std::floor(static_cast<double>(now_us) / refresh_period_us) + 1;
    while (point(n) <= previous_frame_us) ++n;
    return point(n);
}

std::string flash_log_line(const FlashRecord& flash) {
    char line[160];
    std::snprintf(line, sizeof line, "lorivane: flash asked %u ms, refresh %.3f ms, %u frames, measured %.3f ms",
                  flash.asked_ms, flash.refresh_period_us / 1000.0, flash.frames, flash.measured_ms());
    return line;
}

void FrameTimeline::show_changed_grid() {
    last_frame_us = clock.show_frame();
    if (step == Step::retrace_seen) {
        current.shown_us = last_frame_us;
        step = Step::shown;
    } else if (step == Step::held) {
        current.erased_us = last_frame_us;
        flashes.push_back(current);
        if (on_flash) on_flash(current);
        step = Step::idle;
    } else {
        step = Step::idle;
    }
}

void FrameTimeline::wait_frame() {
    last_frame_us = clock.show_frame();
    step = Step::retrace_seen;
}

bool FrameTimeline::wait_ms_in_frames(unsigned ms) {
    if (step == Step::retrace_seen) {
        // The grid did not change after the retrace: the flash went out on it.
        current.shown_us = last_frame_us;
    } else if (step != Step::shown) {
        // Without a wait_frame first, the wait is plain time, and a held flash is dropped
        // unrecorded.
        step = Step::idle;
        return false;
    }
    current.asked_ms = ms;
    current.refresh_period_us = period_us;
    current.frames = flash_frames(ms, period_us);
    // The frame that showed the flash is the first; the erasing grid goes
    // out on the refresh after the last.
    for (unsigned i = 1; i < current.frames; ++i) last_frame_us = clock.show_frame();
    step = Step::held;
    return true;
}

std::optional<uint64_t> frame_paced_wait_until(FrameTimeline& timeline, WaitChain& chain, uint64_t now_us,
                                               unsigned ms) {
    if (timeline.wait_ms_in_frames(ms)) {
        break_wait_chain(chain);
        return std::nullopt;
    }
    auto slack = wait_chain_slack_us + static_cast<uint64_t>(timeline.refresh_period_us());
    return chain_wait_ms(chain, now_us, ms, slack);
}
