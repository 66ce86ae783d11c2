#pragma once
// Flashes counted in display frames. A flash starts with a wait for the
// refresh, shows its grid on the next frame and holds it for a whole number
// of frames, so what the eye sees is exact to the display's refresh, not to
// a sleep.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/wait_chain.h"

// The display as the timeline sees it: a clock, and a way to put the current
// picture on screen at the next refresh. The window backend has the real one;
// tests have a fake refresh clock.
class RefreshClock {
public:
    virtual ~RefreshClock() = default;
    virtual uint64_t now_us() = 0;
    // Shows the current picture; returns the time of the refresh it went out on.
    virtual uint64_t show_frame() = 0;
};

// How many frames a flash of `ms` lasts: the nearest whole number, at least one.
unsigned flash_frames(unsigned ms, double refresh_period_us);

// Where there is no refresh to wait on, frames go out on a grid of the
// refresh period from time 0: the first point of it after now_us that is
// later than the previous frame's.
uint64_t next_paced_frame_us(uint64_t now_us, uint64_t previous_frame_us, double refresh_period_us);

struct FlashRecord {
    unsigned asked_ms = 0;
    double refresh_period_us = 0;
    unsigned frames = 0;
    uint64_t shown_us = 0;   // the refresh that showed the flash
    uint64_t erased_us = 0;  // the refresh that erased it
    double measured_ms() const { return static_cast<double>(erased_us - shown_us) / 1000.0; }
};

// One line for LORIVANE_FLASH_LOG.
std::string flash_log_line(const FlashRecord& flash);

// Follows the calls of the platform seam to tell a flash from any other wait:
// wait_frame, a changed grid, wait_ms, then the next changed grid erases it.
class FrameTimeline {
public:
    FrameTimeline(RefreshClock& clock, double refresh_period_us) : clock(clock), period_us(refresh_period_us) {}

    void show_changed_grid();
    void wait_frame();
    // True when the wait belonged to a flash and was spent showing frames;
    // false when the caller is to wait the time itself.
    bool wait_ms_in_frames(unsigned ms);

    double refresh_period_us() const { return period_us; }
    void set_refresh_period_us(double period) { period_us = period; }
    std::vector<FlashRecord> flashes;  // finished ones, oldest first
    std::function<void(const FlashRecord&)> on_flash;

private:
    enum class Step { idle, retrace_seen, shown, held };

    RefreshClock& clock;
    double period_us;
    Step step = Step::idle;
    uint64_t last_frame_us = 0;
    FlashRecord current;
};

// A backend's wait_ms when it paces by frames: nothing is left to wait when
// the wait belonged to a flash and was spent showing frames (the chain of
// waits is broken there); otherwise the time to wait until. A present between
// two waits may wait for one refresh: the chain's slack allows that on top.
std::optional<uint64_t> frame_paced_wait_until(FrameTimeline& timeline, WaitChain& chain, uint64_t now_us,
                                               unsigned ms);
