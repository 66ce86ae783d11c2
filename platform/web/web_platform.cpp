#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "encoding/cp437.h"
#include "platform/wait_chain.h"
#include "platform/web/web_keys.h"
#include "platform/window/window_frames.h"
#include "platform/window/window_picture.h"
#include "platform/window/window_render.h"

// ---- the page's side (platform/web/page/lorivane-page.js) ------------------------

// Waits for the next animation frame, draws nothing; its timestamp in ms.
EM_ASYNC_JS(double, page_next_frame, (), { return await Module.lorivanePage.nextFrame(); });
// Waits up to `ms` for a key; returns at once when one is queued.
EM_ASYNC_JS(void, page_wait_key, (double ms), { await Module.lorivanePage.waitKey(ms); });
// Gives the browser its turn for `ms` (0: as short a turn as it gives).
EM_ASYNC_JS(void, page_sleep, (double ms), { await Module.lorivanePage.sleep(ms); });
EM_JS(void, page_draw, (const uint8_t* rgba, int width, int height),
      { Module.lorivanePage.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, page_publish, (const uint8_t* cells, int shape, int column, int row),
      { Module.lorivanePage.publish(HEAPU8.slice(cells, cells + 4000), shape, column, row); });
EM_JS(void, page_set_charset, (const uint32_t* unicode),
      { Module.lorivanePage.setCharset(Array.from(HEAPU32.subarray(unicode >> 2, (unicode >> 2) + 256))); });
EM_JS(int, page_key_count, (), { return Module.lorivanePage.keyCount(); });
// The oldest queued key, packed as lorivane_web_key returns it.
EM_JS(int, page_take_key, (), { return Module.lorivanePage.takeKey(); });
EM_JS(void, page_tone, (int hz), { Module.lorivanePage.tone(hz); });
EM_JS(void, page_log, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(double, page_unseen_ms, (), { return Module.lorivanePage.unseenMs(); });
EM_JS(int, page_flash_log_asked, (), { return Module.lorivanePage.flashLogAsked() ? 1 : 0; });
EM_JS(void, page_ended, (int status, const char* error), { Module.lorivanePage.ended(status, UTF8ToString(error)); });

// Where the page writes a keydown's `key` (UTF-8) for lorivane_web_key.
extern "C" EMSCRIPTEN_KEEPALIVE char* lorivane_web_key_buffer() {
    static char key[64];
    return key;
}

// Called by the page for each keydown: the packed key code (shift << 16 |
// scan << 8 | character), or -1 for a key the program does not take, which
// the browser then keeps.
extern "C" EMSCRIPTEN_KEEPALIVE int lorivane_web_key(const char* key, int modifiers) {
    std::optional<KeyCode> code = web_key(key, static_cast<unsigned>(modifiers));
    if (!code) return -1;
    int shift = (modifiers & web_modifier::shift) ? 1 : 0;
    return shift << 16 | code->scan << 8 | code->ch;
}

namespace {
constexpr double assumed_refresh_hz = 60;
constexpr int refresh_probe_frames = 24;
// A wait longer than this sleeps on a browser timer; a timer fires late by
// up to a few milliseconds, so the rest is spent in short turns.
constexpr uint64_t timer_margin_us = 5'000;
// A loop that polls for keys without waiting gives the browser a turn this often.
constexpr uint64_t poll_turn_us = 8'000;

uint64_t now_us_from_ms(double ms) { return static_cast<uint64_t>(ms * 1000.0); }
uint64_t monotonic_now_us() { return now_us_from_ms(emscripten_get_now()); }

class WebPlatform : public Platform, private RefreshClock {
public:
    explicit WebPlatform(bool flash_log);

    void present(const CellGrid& cells, const CursorState& cursor) override;
    bool monochrome_display() override { return false; }
    int display_columns() override { return grid_columns; }
    bool key_waiting() override;
    KeyCode next_key() override;
    bool shift_down() override { return last_shift; }
    void wait_ms(unsigned ms) override;
    void wait_frame() override;
    uint64_t monotonic_us() override { return monotonic_now_us(); }
    int64_t wall_clock_seconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    // The time the page was hidden (another tab, a minimised window).
    uint64_t unseen_us() override { return now_us_from_ms(page_unseen_ms()); }
    void tone_on(unsigned hz) override { page_tone(static_cast<int>(hz)); }
    void tone_off() override { page_tone(0); }

private:
    // ---- the display's refresh
    uint64_t now_us() override { return monotonic_now_us(); }
    uint64_t show_frame() override;
    void measure_refresh();
    void draw_picture();
    void refresh_blink();
    void wait_until(uint64_t deadline_us);

    FrameTimeline timeline;
    WindowPicture picture;
    std::vector<uint8_t> rgba = std::vector<uint8_t>(window_picture_width * window_picture_height * 4);

    bool last_shift = false;
    uint64_t last_turn_us = 0;
    WaitChain wait_chain;
};

WebPlatform::WebPlatform(bool flash_log) : timeline(*this, 1e6 / assumed_refresh_hz) {
    uint32_t unicode[256];
    for (int c = 0; c < 256; ++c) unicode[c] = cp437_to_unicode(static_cast<uint8_t>(c));
    page_set_charset(unicode);
    timeline.on_flash = [flash_log](const FlashRecord& flash) {
        if (flash_log) page_log(flash_log_line(flash).c_str());
    };
    measure_refresh();
}

// ---- the display's refresh ------------------------------------------------------

// The spacing of a few animation frames is the period flashes are counted
// in, as the window backend times its presents. The median spacing: the
// page's first frames come late while it is still loading. A browser that
// runs frames at no steady rate (a hidden page) gets the usual 60 Hz.
void WebPlatform::measure_refresh() {
    draw_picture();
    std::vector<double> spacing;
    double previous = page_next_frame();
    for (int i = 0; i < refresh_probe_frames; ++i) {
        double frame = page_next_frame();
        picture.mark_stale();  // each probe frame draws, as a flash's frames do
        draw_picture();
        spacing.push_back(frame - previous);
        previous = frame;
    }
    std::nth_element(spacing.begin(), spacing.begin() + refresh_probe_frames / 2, spacing.end());
    double measured_us = spacing[refresh_probe_frames / 2] * 1000.0;
    bool plausible = measured_us > 1e6 / 500 && measured_us < 1e6 / 20;
    timeline.set_refresh_period_us(plausible ? measured_us : 1e6 / assumed_refresh_hz);
    last_turn_us = monotonic_now_us();
}

// The picture in the canvas's byte order (R, G, B, A), redrawn when the grid
// or the blink phase changed.
void WebPlatform::draw_picture() {
    if (!picture.redraw(monotonic_now_us())) return;
    const uint32_t* pixels = picture.pixels();
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        uint32_t p = pixels[i];
        rgba[i * 4] = static_cast<uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(p);
        rgba[i * 4 + 3] = 0xFF;
    }
    page_draw(rgba.data(), window_picture_width, window_picture_height);
}

// A canvas drawn inside an animation frame's callback goes out with that
// frame: the frame's timestamp is the refresh the picture went out on.
uint64_t WebPlatform::show_frame() {
    double frame_ms = page_next_frame();
    draw_picture();
    last_turn_us = monotonic_now_us();
    return now_us_from_ms(frame_ms);
}

void WebPlatform::present(const CellGrid& cells, const CursorState& cursor) {
    if (!picture.take(cells, cursor)) {
        refresh_blink();
        return;  // the polling loops call this a thousand times a second
    }
    page_publish(&cells[0][0].ch, static_cast<int>(cursor.shape), cursor.column, cursor.row);
    timeline.show_changed_grid();
}

void WebPlatform::refresh_blink() {
    if (picture.blink_moved(monotonic_now_us())) show_frame();
}

// ---- keys -----------------------------------------------------------------------

bool WebPlatform::key_waiting() {
    // Keys arrive only while the browser has its turn: a loop that polls
    // without waiting in between gets one now and then.
    if (monotonic_now_us() - last_turn_us > poll_turn_us) {
        page_sleep(0);
        last_turn_us = monotonic_now_us();
    }
    return page_key_count() > 0;
}

KeyCode WebPlatform::next_key() {
    break_wait_chain(wait_chain);
    while (page_key_count() == 0) {
        refresh_blink();
        uint64_t now = monotonic_now_us();
        page_wait_key(static_cast<double>(next_blink_change_us(now) - now) / 1000.0);
        last_turn_us = monotonic_now_us();
    }
    int packed = page_take_key();
    last_shift = (packed >> 16) != 0;
    return {static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed)};
}

// ---- time -------------------------------------------------------------------------

// Sleeps on a timer until shortly before the deadline, then takes short turns
// up to it: keys wait in the page's queue meanwhile.
void WebPlatform::wait_until(uint64_t deadline_us) {
    for (;;) {
        uint64_t now = monotonic_now_us();
        if (now >= deadline_us) break;
        uint64_t left = deadline_us - now;
        page_sleep(left > timer_margin_us ? static_cast<double>(left - timer_margin_us) / 1000.0 : 0);
    }
    last_turn_us = monotonic_now_us();
}

void WebPlatform::wait_ms(unsigned ms) {
    if (auto until = frame_paced_wait_until(timeline, wait_chain, monotonic_now_us(), ms)) wait_until(*until);
}

void WebPlatform::wait_frame() {
    timeline.wait_frame();
    chain_wait_until(wait_chain, monotonic_now_us());
}
}  // namespace

std::unique_ptr<Platform> open_web_platform(bool flash_log) { return std::make_unique<WebPlatform>(flash_log); }

bool web_flash_log_asked() { return page_flash_log_asked() != 0; }

void web_program_ended(int exit_status, const char* error) { page_ended(exit_status, error); }
