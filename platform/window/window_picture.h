#pragma once
// The picture a window-like backend shows: the last grid and cursor handed
// to present(), and the pixels drawn from them at the blink phase of the
// moment. The window and the browser backends keep one each and differ only
// in where the pixels go.

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/window/window_render.h"

class WindowPicture {
public:
    // Takes the grid present() was given; false when it is the one already
    // held, as the polling loops hand over the same grid again and again.
    bool take(const CellGrid& cells, const CursorState& cursor);
    // True when blinking cells or the cursor look different at now_us from
    // the pixels last drawn.
    bool blink_moved(uint64_t now_us) const;
    // Draws the pixels again when the grid changed, the blink phase moved or
    // mark_stale was called since they were last drawn; true when it drew.
    bool redraw(uint64_t now_us);
    void mark_stale() { stale = true; }

    uint32_t* pixels() { return picture.data(); }

private:
    CellGrid cells{};
    CursorState cursor;
    bool held = false;
    bool has_blink = false;  // a cell of the held grid blinks
    bool stale = true;
    BlinkPhase drawn_phase;
    std::vector<uint32_t> picture = std::vector<uint32_t>(window_picture_width * window_picture_height);
};
